#include "foundation/ServerReply.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

TEST(ServerReply, ReadsAWholeDecimalIntegerAndNothingElse) {
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"21", 21},
      {"0", 0},
      {"-1", -1},
      {"1700000000", 1700000000},
      {" 20\n", 20},
      {"20\r\n", 20},
      {"\t7 ", 7},
      {"007", 7},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"+21", std::nullopt},
      {"2.5", std::nullopt},
      {"21abc", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {" \r\n", std::nullopt},
      {"二十", std::nullopt},
      {std::string("2\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseReplyInt(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
