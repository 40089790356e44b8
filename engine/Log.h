#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log: plain text lines on stderr. Tests can capture what is written.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink (an empty function restores stderr); returns the previous one.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
