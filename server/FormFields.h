#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// What a text field may hold: at most maxBytes of UTF-8, and no control characters unless allowed.
struct TextRule {
  std::size_t maxBytes = 0;
  bool controlCharacters = false;
};

// The fields of an application/x-www-form-urlencoded body. Parsing is strict: a bad percent escape,
// text that is not UTF-8, a repeated field or more than kMaxFields fields throws BadRequest.
class FormFields {
 public:
  // The longest form the game sends has five fields.
  static constexpr std::size_t kMaxFields = 16;
  // The longest decimal text of a 32-bit integer ("-2147483648").
  static constexpr std::size_t kMaxIntLength = 11;

  static FormFields Parse(std::string_view body);

  // The field's text, checked against the rule; throws BadRequest when it is missing or breaks it.
  const std::string& Text(std::string_view name, TextRule rule) const;
  // Like Text, but an empty value is refused too.
  const std::string& NonEmptyText(std::string_view name, TextRule rule) const;
  // A decimal integer in the 32-bit range; throws BadRequest otherwise.
  std::int32_t Int(std::string_view name) const;

 private:
  const std::string* Find(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace server
