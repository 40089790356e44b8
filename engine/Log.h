#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log: plain text lines on stderr. Tests can capture what is written. Control characters in a
// message are escaped (EscapeControlCharacters), so that a value logged cannot forge a line.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// The text with each control character (C0, DEL, and C1 in UTF-8) written as \xHH for each of its
// bytes: nothing in it starts a line or moves a terminal's cursor. Other text, Chinese included, stays.
std::string EscapeControlCharacters(std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink (an empty function restores stderr); returns the previous one.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
