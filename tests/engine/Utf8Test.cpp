#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  const char* what;
  std::string text;
  bool valid;
};

TEST(Utf8, StrictForms) {
  const Utf8Case cases[] = {
      {"empty", "", true},
      {"ASCII", "abc#&=+", true},
      {"Chinese", "江湖侠客", true},
      {"four-byte", "\xF0\x9F\x98\x80", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lone continuation", "\x80", false},
      {"truncated at the end", "\xE6\xB1", false},
      {"continuation missing mid-text", "\xE6\x41\x42", false},
      {"GBK bytes", "\xBD\xAD\xBA\xFE", false},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.what;
}

}  // namespace
