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

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, two bytes in UTF-8).
bool HasControlCharacter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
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
    // Refused before decoding, so the repeat check below never scans more than kMaxFields names.
    if (form.fields_.size() == kMaxFields) {
      throw BadRequest("too many fields (at most " + std::to_string(kMaxFields) + ")");
    }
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

const std::string& FormFields::Text(std::string_view name, TextRule rule) const {
  const std::string* value = Find(name);
  if (!value) throw BadRequest("missing field: " + std::string(name));
  if (value->size() > rule.maxBytes) {
    throw BadRequest("field too long: " + std::string(name) + " (at most " + std::to_string(rule.maxBytes) +
                     " bytes)");
  }
  if (!rule.controlCharacters && HasControlCharacter(*value)) {
    throw BadRequest("control character in field: " + std::string(name));
  }
  return *value;
}

const std::string& FormFields::NonEmptyText(std::string_view name, TextRule rule) const {
  const std::string& value = Text(name, rule);
  if (value.empty()) throw BadRequest("empty field: " + std::string(name));
  return value;
}

std::int32_t FormFields::Int(std::string_view name) const {
  const std::string* text = Find(name);
  if (!text) throw BadRequest("missing field: " + std::string(name));
  const BadRequest bad("bad number in field: " + std::string(name));
  // Longer text is no 32-bit number (leading zeros included) and is not read through.
  if (text->empty() || text->size() > kMaxIntLength) throw bad;
  std::int32_t value = 0;
  const char* last = text->data() + text->size();
  const auto [end, error] = std::from_chars(text->data(), last, value);
  if (error != std::errc() || end != last) throw bad;
  return value;
}

}  // namespace server
