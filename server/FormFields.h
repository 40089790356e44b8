#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The fields of an application/x-www-form-urlencoded body. Parsing is strict: a bad
// percent escape, text that is not UTF-8 or a repeated field throws BadRequest.
class FormFields {
 public:
  static FormFields Parse(std::string_view body);

  // The field's text; throws BadRequest when it is missing.
  const std::string& Text(std::string_view name) const;
  // Like Text, but an empty value is refused too.
  const std::string& NonEmptyText(std::string_view name) const;
  // A decimal integer in the 32-bit range; throws BadRequest otherwise.
  std::int32_t Int(std::string_view name) const;

 private:
  const std::string* Find(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace server
