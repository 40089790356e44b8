#include "foundation/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/RegularFile.h"

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool ParseKeyValueLines(std::string_view text, std::string_view origin,
                        std::map<std::string, std::string>& values, std::string& error) {
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    ++lineNumber;
    if (!line.empty() && line.front() != '#') {
      size_t equals = line.find('=');
      if (equals == std::string_view::npos) {
        error = std::string(origin) + ", line " + std::to_string(lineNumber) + ": expected key=value";
        return false;
      }
      values[std::string(Trim(line.substr(0, equals)))] = std::string(Trim(line.substr(equals + 1)));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return true;
}

bool ParseJsonObject(std::string_view text, std::string_view origin,
                     std::map<std::string, std::string>& values, std::string& error) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = std::string(origin) + ": not a JSON object";
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      error = std::string(origin) + ": the value of \"" + key + "\" is not a string";
      return false;
    }
    values[key] = value.get<std::string>();
  }
  return true;
}

bool NormaliseDomain(std::string& value, std::string& error) {
  const size_t scheme = value.starts_with("http://") ? 7 : value.starts_with("https://") ? 8 : 0;
  if (scheme == 0) {
    error = "domain must be an absolute http:// or https:// address";
    return false;
  }
  while (value.size() > scheme && value.back() == '/') value.pop_back();
  if (value.size() == scheme) {
    error = "domain has no host";
    return false;
  }
  return true;
}

constexpr int kMaxHttpTimeoutSeconds = 600;

bool CheckSeconds(std::string_view value, int most, std::string& error) {
  int seconds = 0;
  const char* end = value.data() + value.size();
  auto [parsed, fault] = std::from_chars(value.data(), end, seconds);
  if (value.empty() || fault != std::errc() || parsed != end || seconds < 1 || seconds > most) {
    error = "must be a whole number of seconds from 1 to " + std::to_string(most);
    return false;
  }
  return true;
}

}  // namespace

const std::vector<Settings::Entry>& Settings::Known() {
  static const std::vector<Entry> known = {
      {"domain", "http://127.0.0.1:8765"},
      {"tap_client_id", "localclient0000001"},
      {"tap_client_token", "LocalClientToken000000000000000000000000"},
      {"ad_app_id", "a0000000000001"},
      {"ad_app_key", "a00000000000000000000000000000001"},
      {"ad_placement_id", "b0000000000001"},
      {"group_link", "https://example.com/group"},
      {"cloud_sign_text", "jianghu-local-cloud-sign"},
      {"sign_in_script", ""},
      {"http_timeout", "60"},
  };
  return known;
}

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "GAME_";
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

Settings::Settings() {
  for (const Entry& entry : Known()) values_[entry.key] = entry.defaultValue;
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string& error) {
  platform::FileRead read = platform::ReadRegularFile(file, kMaxFileBytes);
  if (read.status != platform::ReadStatus::Ok) {
    error = "the settings file cannot be read: " + read.error;
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  return LoadText(text, "settings file " + file.string(), error);
}

bool Settings::LoadText(std::string_view text, std::string_view origin, std::string& error) {
  std::map<std::string, std::string> values;
  std::string_view body = Trim(text);
  bool parsed = body.starts_with('{') ? ParseJsonObject(body, origin, values, error)
                                      : ParseKeyValueLines(text, origin, values, error);
  return parsed && Apply(values, origin, error);
}

bool Settings::ApplyEnvironment(std::string& error) {
  std::map<std::string, std::string> values;
  for (const Entry& entry : Known()) {
    if (const char* value = std::getenv(EnvironmentName(entry.key).c_str())) values[entry.key] = value;
  }
  return Apply(values, "environment", error);
}

bool Settings::Apply(const std::map<std::string, std::string>& values, std::string_view origin,
                     std::string& error) {
  Settings checked = *this;
  for (const auto& [key, value] : values) {
    if (!checked.Set(key, value, error)) {
      error = std::string(origin) + ": " + error;
      return false;
    }
  }
  *this = std::move(checked);
  return true;
}

bool Settings::Set(std::string_view key, std::string_view value, std::string& error) {
  if (frozen_) {
    error = "setting \"" + std::string(key) + "\" cannot change after start-up";
    return false;
  }
  auto found = values_.find(key);
  if (found == values_.end()) {
    error = "unknown setting \"" + std::string(key) + "\"";
    return false;
  }
  std::string text(value);
  if (key == "domain" && !NormaliseDomain(text, error)) return false;
  if (key == "http_timeout" && !CheckSeconds(text, kMaxHttpTimeoutSeconds, error)) {
    error = "http_timeout " + error;
    return false;
  }
  found->second = std::move(text);
  return true;
}

const std::string& Settings::Get(std::string_view key) const {
  static const std::string empty;
  auto found = values_.find(key);
  return found == values_.end() ? empty : found->second;
}

Settings& GameSettings() {
  static Settings settings;
  return settings;
}

bool ConfigureSettings(Settings& settings, int argc, const char* const* argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--settings" && i + 1 < argc) {
      file = argv[++i];
    } else if (argument.starts_with("--settings=")) {
      file = std::string(argument.substr(11));
    } else if (argument == "--settings") {
      engine::LogError("--settings needs a file name");
      return false;
    }
  }
  if (file.empty()) {
    if (const char* fromEnvironment = std::getenv("GAME_SETTINGS")) file = fromEnvironment;
  }
  std::string error;
  if (!file.empty() && !settings.LoadFile(file, error)) {
    engine::LogError(error);
    return false;
  }
  if (!settings.ApplyEnvironment(error)) {
    engine::LogError(error);
    return false;
  }
  return true;
}
