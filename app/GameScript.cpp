#include "app/GameScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The next word of rest, which keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
  return word;
}

bool ParseFloat(std::string_view text, float& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

struct Grammar {
  ScriptStep::Kind kind;
  const char* usage;
};

const std::map<std::string_view, Grammar>& Commands() {
  static const std::map<std::string_view, Grammar> commands = {
      {"click", {ScriptStep::Kind::Click, "click PATH"}},
      {"hold", {ScriptStep::Kind::Hold, "hold PATH SECONDS"}},
      {"type", {ScriptStep::Kind::Type, "type PATH TEXT"}},
      {"tap", {ScriptStep::Kind::Tap, "tap X Y"}},
      {"wait", {ScriptStep::Kind::Wait, "wait SECONDS"}},
      {"expect-text", {ScriptStep::Kind::ExpectText, "expect-text PATH TEXT"}},
      {"expect-visible", {ScriptStep::Kind::ExpectVisible, "expect-visible PATH"}},
      {"screenshot", {ScriptStep::Kind::Screenshot, "screenshot FILE"}},
      {"quit", {ScriptStep::Kind::Quit, "quit"}},
  };
  return commands;
}

// Fills the step's arguments from rest; false when they do not fit the command.
bool ReadArguments(ScriptStep& step, std::string_view rest) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Click:
    case Kind::ExpectVisible:
    case Kind::Screenshot:
      step.path = std::string(NextWord(rest));
      return !step.path.empty() && rest.empty();
    case Kind::Hold:
      step.path = std::string(NextWord(rest));
      return !step.path.empty() && ParseFloat(NextWord(rest), step.seconds) && step.seconds >= 0 &&
             rest.empty();
    case Kind::Type:
    case Kind::ExpectText:
      step.path = std::string(NextWord(rest));
      step.text = std::string(rest);
      return !step.path.empty() && (step.kind == Kind::ExpectText || !step.text.empty());
    case Kind::Tap:
      return ParseFloat(NextWord(rest), step.point.x) && ParseFloat(NextWord(rest), step.point.y) &&
             rest.empty();
    case Kind::Wait:
      return ParseFloat(NextWord(rest), step.seconds) && step.seconds >= 0 && rest.empty();
    case Kind::Quit:
      return rest.empty();
  }
  return false;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error) {
  std::vector<ScriptStep> steps;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    ++lineNumber;
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest = line;
    std::string_view command = NextWord(rest);
    auto found = Commands().find(command);
    if (found == Commands().end()) {
      error = "line " + std::to_string(lineNumber) + ": unknown step \"" + std::string(command) + "\"";
      return std::nullopt;
    }
    ScriptStep step;
    step.kind = found->second.kind;
    step.line = lineNumber;
    step.source = std::string(line);
    if (!ReadArguments(step, rest)) {
      error = "line " + std::to_string(lineNumber) + ": expected \"" + found->second.usage + "\", not \"" +
              step.source + "\"";
      return std::nullopt;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the script " + file.string() + " cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<std::vector<ScriptStep>> steps = ParseScript(text.str(), error);
  if (!steps) error = file.string() + ", " + error;
  return steps;
}
