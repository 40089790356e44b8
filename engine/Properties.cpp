#include "engine/Properties.h"

#include "engine/ColorParse.h"

namespace engine {

Properties::Properties(const nlohmann::json& values, std::string where)
    : values_(values), where_(std::move(where)) {}

bool Properties::Has(std::string_view key) const {
  return values_.is_object() && values_.find(key) != values_.end();
}

const nlohmann::json* Properties::Take(std::string_view key) {
  if (!values_.is_object()) return nullptr;
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  read_.emplace(key);
  return &*it;
}

void Properties::AddError(std::string message) {
  errors_.push_back(where_ + ": " + std::move(message));
}

void Properties::TypeError(std::string_view key, std::string_view expected) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + std::string(...)` at -O2.
  std::string message = "\"";
  message += key;
  message += "\" must be ";
  message += expected;
  AddError(std::move(message));
}

bool Properties::Read(std::string_view key, bool& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (!v->is_boolean()) return TypeError(key, "true or false"), false;
  out = v->get<bool>();
  return true;
}

bool Properties::Read(std::string_view key, int& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (!v->is_number_integer()) return TypeError(key, "a whole number"), false;
  out = v->get<int>();
  return true;
}

bool Properties::Read(std::string_view key, float& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (!v->is_number()) return TypeError(key, "a number"), false;
  out = v->get<float>();
  return true;
}

bool Properties::Read(std::string_view key, std::string& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (!v->is_string()) return TypeError(key, "a text"), false;
  out = v->get<std::string>();
  return true;
}

namespace {

bool ReadFloats(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

bool Properties::Read(std::string_view key, Vector2& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  float f[2];
  if (!ReadFloats(*v, 2, 2, f)) return TypeError(key, "[x, y]"), false;
  out = {f[0], f[1]};
  return true;
}

bool Properties::Read(std::string_view key, Vector3& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  float f[3] = {0, 0, 0};
  if (!ReadFloats(*v, 2, 3, f)) return TypeError(key, "[x, y] or [x, y, z]"), false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool Properties::Read(std::string_view key, Color& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (v->is_string()) {
    auto parsed = ParseHtmlColor(v->get<std::string>());
    if (!parsed) return TypeError(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name)"), false;
    out = *parsed;
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(*v, 3, 4, f)) return TypeError(key, "a colour or [r, g, b, a]"), false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool Properties::Read(std::string_view key, std::vector<std::string>& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (!v->is_array()) return TypeError(key, "a list of texts"), false;
  std::vector<std::string> texts;
  for (const auto& item : *v) {
    if (!item.is_string()) return TypeError(key, "a list of texts"), false;
    texts.push_back(item.get<std::string>());
  }
  out = std::move(texts);
  return true;
}

bool Properties::ReadChoice(std::string_view key, std::initializer_list<std::string_view> names, int& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return false;
  if (v->is_string()) {
    int index = 0;
    for (std::string_view name : names) {
      if (name == v->get<std::string>()) {
        out = index;
        return true;
      }
      ++index;
    }
  }
  std::string expected = "one of";
  for (std::string_view name : names) expected += " \"" + std::string(name) + "\"";
  TypeError(key, expected);
  return false;
}

const nlohmann::json* Properties::ReadRaw(std::string_view key) {
  return Take(key);
}

std::vector<std::string> Properties::UnreadKeys() const {
  std::vector<std::string> unread;
  if (!values_.is_object()) return unread;
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (!read_.contains(it.key())) unread.push_back(it.key());
  }
  return unread;
}

}  // namespace engine
