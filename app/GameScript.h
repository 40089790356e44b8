#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

// One line of a --script file.
struct ScriptStep {
  enum class Kind { Click, Hold, Type, Tap, Wait, ExpectText, ExpectVisible, Screenshot, Quit };
  Kind kind = Kind::Quit;
  int line = 0;
  std::string source;     // the line as written
  std::string path;       // canvas path, or the file of a screenshot
  std::string text;       // type, expect-text
  float seconds = 0;      // hold, wait
  engine::Vector3 point;  // tap
};

// One step a line: click PATH, hold PATH SECONDS, type PATH TEXT, tap X Y, wait SECONDS,
// expect-text PATH TEXT, expect-visible PATH, screenshot FILE, quit. Blank lines and lines starting
// with '#' are skipped; TEXT is the rest of the line. Nothing, with the line and the fault in
// error, when a line is not a step.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error);
std::optional<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file, std::string& error);
