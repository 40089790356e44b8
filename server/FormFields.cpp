#include "server/FormFields.h"

#include <charconv>

#include "engine/Utf8.h"
#include "server/BadRequest.h"

namespace server {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
      if (low < 0) throw BadRequest("bad form encoding: broken percent escape");
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  if (!engine::IsValidUtf8(out)) throw BadRequest("bad form encoding: text is not UTF-8");
  return out;
}

}  // namespace

FormFields FormFields::Parse(std::string_view body) {
  FormFields form;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    std::string name = Decode(pair.substr(0, equals));
    std::string value = equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
    if (form.Find(name)) throw BadRequest("repeated field: " + name);
    form.fields_.emplace_back(std::move(name), std::move(value));
  }
  return form;
}

const std::string* FormFields::Find(std::string_view name) const {
  for (const auto& [key, value] : fields_) {
    if (key == name) return &value;
  }
  return nullptr;
}

const std::string& FormFields::Text(std::string_view name) const {
  const std::string* value = Find(name);
  if (!value) throw BadRequest("missing field: " + std::string(name));
  return *value;
}

const std::string& FormFields::NonEmptyText(std::string_view name) const {
  const std::string& value = Text(name);
  if (value.empty()) throw BadRequest("empty field: " + std::string(name));
  return value;
}

std::int32_t FormFields::Int(std::string_view name) const {
  const std::string& text = Text(name);
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || error != std::errc() || end != last) {
    throw BadRequest("bad number in field: " + std::string(name));
  }
  return value;
}

}  // namespace server
