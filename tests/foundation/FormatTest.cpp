#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "foundation/UnityUtils.h"

namespace {

struct DateCase {
  int64_t time;
  const char* date;
  int dateInt;
};

TEST(Dates, AreUtcPlusEight) {
  const DateCase cases[] = {
      {0, "1970/01/01 08:00:00", 19700101},          {57599, "1970/01/01 23:59:59", 19700101},
      {57600, "1970/01/02 00:00:00", 19700102},      {-1, "1970/01/01 07:59:59", 19700101},
      {-28801, "1969/12/31 23:59:59", 19691231},     {951753600, "2000/02/29 00:00:00", 20000229},
      {2147483647, "2038/01/19 11:14:07", 20380119}, {4102415999, "2099/12/31 23:59:59", 20991231},
      {4102444800, "2100/01/01 08:00:00", 21000101},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(UnityUtils::Date(c.time), c.date) << c.time;
    EXPECT_EQ(UnityUtils::YmdString(c.time), std::string(c.date).substr(0, 10)) << c.time;
    EXPECT_EQ(UnityUtils::TimeToDateInt(c.time), c.dateInt) << c.time;
  }
}

TEST(Dates, DoNotDependOnTheDeviceTimeZone) {
  const char* previous = std::getenv("TZ");
  std::string saved = previous ? previous : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  EXPECT_EQ(UnityUtils::Date(57600), "1970/01/02 00:00:00");
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_LE(std::llabs(UnityUtils::Time() - now), 2);
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(Dates, NowFormsMatchTheClock) {
  const int64_t before = UnityUtils::Time();
  const std::string date = UnityUtils::Date();
  const std::string ymd = UnityUtils::YmdString();
  EXPECT_TRUE(date == UnityUtils::Date(before) || date == UnityUtils::Date(before + 1)) << date;
  EXPECT_EQ(ymd, date.substr(0, 10));
}

struct DurationCase {
  float time;
  const char* text;
};

TEST(Durations, TimeFormat) {
  const DurationCase cases[] = {
      {0, ""},
      {0.9f, ""},
      {59, "59秒"},
      {60, "1分钟"},
      {3600, "1小时"},
      {3661, "1小时1分钟1秒"},
      {86399, "23小时59分钟59秒"},
      {86400, "1天"},
      {90061.7f, "1天1小时1分钟1秒"},
      {-5, ""},
      {std::numeric_limits<float>::quiet_NaN(), ""},
  };
  for (const DurationCase& c : cases) EXPECT_EQ(UnityUtils::TimeFormat(c.time), c.text) << c.time;
}

TEST(Durations, TimeCountdown) {
  const DurationCase cases[] = {
      {65, "01 : 05"},  {0, "00 : 00"},   {9.9f, "00 : 09"},
      {599, "09 : 59"}, {600, "10 : 00"}, {3600, "60 : 00"},
  };
  for (const DurationCase& c : cases) EXPECT_EQ(UnityUtils::TimeCountdown(c.time), c.text) << c.time;
}

struct IntTextCase {
  int value;
  const char* text;
};

TEST(Numbers, DamageFormatDropsTheSign) {
  const IntTextCase cases[] = {
      {0, "0"},       {-9999, "9999"}, {9999, "9999"},        {10000, "10k"},
      {12345, "12k"}, {-12345, "12k"}, {INT_MAX, "2147483k"}, {INT_MIN, "2147483k"},
  };
  for (const IntTextCase& c : cases) EXPECT_EQ(UnityUtils::DamageFormat(c.value), c.text) << c.value;
}

TEST(Numbers, FormatValue) {
  const IntTextCase cases[] = {
      {0, "0"},        {9999, "9999"},     {10000, "1w"},           {12345, "1.2w"},        {19999, "1.9w"},
      {100000, "10w"}, {-50000, "-50000"}, {999999999, "99999.9w"}, {INT_MAX, "214748.3w"},
  };
  for (const IntTextCase& c : cases) EXPECT_EQ(UnityUtils::FormatValue(c.value), c.text) << c.value;
}

TEST(Numbers, NumFormatPad) {
  const IntTextCase cases[] = {{7, "007"},   {42, "042"},    {0, "000"},
                               {100, "100"}, {1234, "1234"}, {-7, "-007"}};
  for (const IntTextCase& c : cases) EXPECT_EQ(UnityUtils::NumFormatPad(c.value), c.text) << c.value;
}

TEST(Numbers, ColouredCounts) {
  EXPECT_EQ(UnityUtils::CountShow(3, 5), "<color=red>3</color> / 5");
  EXPECT_EQ(UnityUtils::CountShow(5, 5), "<color=green>5</color> / 5");
  EXPECT_EQ(UnityUtils::CountShow(164, 33'749'999'966), "<color=red>164</color> / 33749999966");
  EXPECT_EQ(UnityUtils::AttrValueText(10, 5), "<color=#85FF79>10</color>");
  EXPECT_EQ(UnityUtils::AttrValueText(5, 5), "5");
  EXPECT_EQ(UnityUtils::AttrValueText(4, 5), "4");
}

struct DigitCase {
  int number;
  int index;
  int digit;
};

TEST(Numbers, GetDigitsByMath) {
  const DigitCase cases[] = {
      {12345, 0, 5},    {12345, 4, 1},    {12345, 5, 0},   {0, 0, 0},  {7, 1, 0},
      {30101002, 7, 3}, {30101002, 3, 1}, {INT_MAX, 9, 2}, {5, -1, 0},
  };
  for (const DigitCase& c : cases) {
    EXPECT_EQ(UnityUtils::GetDigitsByMath(c.number, c.index), c.digit) << c.number << " at " << c.index;
  }
}

TEST(Numbers, FractionsToWholeNumbersRoundUp) {
  EXPECT_EQ(UnityUtils::PreToInt(0.25f), 25);
  EXPECT_EQ(UnityUtils::PreToInt(0.123f), 13);
  EXPECT_EQ(UnityUtils::PreToInt(0.0f), 0);
  EXPECT_EQ(UnityUtils::ThenToInt(1.01f), 11);
  EXPECT_EQ(UnityUtils::ThenToInt(-0.15f), -1);
  EXPECT_EQ(UnityUtils::PreToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(UnityUtils::PreToInt(1e30f), INT_MAX);
  EXPECT_EQ(UnityUtils::ThenToInt(-1e30f), INT_MIN);
}

struct WidthCase {
  const char* text;
  int width;
};

TEST(Texts, StringLengthCountsCjkDouble) {
  const WidthCase cases[] = {
      {"", 0},       {"abc", 3},    {"江湖", 4},   {"江a", 3},        {"，", 1},
      {"\u9FBB", 2}, {"\u9FBC", 1}, {"\u4E00", 2}, {"\U0001F600", 2},
  };
  for (const WidthCase& c : cases) EXPECT_EQ(UnityUtils::StringLength(c.text), c.width) << c.text;
}

struct CutCase {
  const char* text;
  int len;
  const char* expected;
};

TEST(Texts, TruncationKeepsWholeCharacters) {
  const CutCase cases[] = {
      {"abcdef", 3, "abc"},
      {"江湖好", 3, "江湖"},
      {"江湖好", 4, "江湖"},
      {"江湖好", 5, "江湖好"},
      {"ab", 5, "ab"},
      {"abc", 0, ""},
      {"abc", -1, ""},
      {"", 3, ""},
      {"a江", 2, "a江"},
      {"\u0080b", 2, "\u0080b"},
      {"\U0001F600x", 1, "\U0001F600"},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(UnityUtils::Truncation(c.text, c.len), c.expected) << c.text << " to " << c.len;
  }
}

TEST(Texts, StringArrayToList) {
  std::vector<int> list{99};
  EXPECT_TRUE(UnityUtils::StringArrayToList("1#2#3", list));
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(UnityUtils::StringArrayToList("", list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(UnityUtils::StringArrayToList("-5", list));
  EXPECT_EQ(list, std::vector<int>{-5});
  EXPECT_FALSE(UnityUtils::StringArrayToList("1#x", list));
  EXPECT_FALSE(UnityUtils::StringArrayToList("1##2", list));
}

TEST(Texts, ColorAlphaReplacesAlpha) {
  engine::Color c = UnityUtils::ColorAlpha({0.1f, 0.2f, 0.3f, 0.5f}, 0.25f);
  EXPECT_EQ(c, (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

struct DigestCase {
  std::string content;
  const char* digest;
};

TEST(Digest, MD5Encrypt2IsUppercaseHex) {
  const DigestCase cases[] = {
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"", ""},
      {"中文", "A7BAC2239FCDCB3A067903D8077C4A07"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
  };
  for (const DigestCase& c : cases) EXPECT_EQ(UnityUtils::MD5Encrypt2(c.content), c.digest) << c.content;
}

}  // namespace
