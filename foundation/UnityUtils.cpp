#include "foundation/UnityUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace {

constexpr int64_t kUtc8Offset = 28800;
constexpr int64_t kSecondsPerDay = 86400;

// Rounding toward zero that saturates instead of overflowing (NaN gives 0).
int64_t SaturatingInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return INT64_MAX;
  if (value <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(value);
}

int SaturatingInt(double value) {
  return static_cast<int>(std::clamp<int64_t>(SaturatingInt64(value), INT_MIN, INT_MAX));
}

struct CivilTime {
  int64_t year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

// Proleptic Gregorian calendar from a count of days since 1970-01-01 (Hinnant's civil_from_days).
CivilTime CivilFromUnix(int64_t seconds) {
  int64_t days = seconds / kSecondsPerDay;
  int64_t rest = seconds % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  CivilTime civil{};
  civil.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  civil.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
  civil.hour = static_cast<int>(rest / 3600);
  civil.minute = static_cast<int>(rest % 3600 / 60);
  civil.second = static_cast<int>(rest % 60);
  return civil;
}

CivilTime Utc8Civil(int64_t timeStamp) {
  // Far outside any real date; keeps the offset addition from overflowing.
  constexpr int64_t kLimit = INT64_C(1) << 50;
  return CivilFromUnix(std::clamp(timeStamp, -kLimit, kLimit) + kUtc8Offset);
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Ymd(const CivilTime& civil) {
  char text[40];
  std::snprintf(text, sizeof text, "%04lld/%02d/%02d", static_cast<long long>(civil.year), civil.month,
                civil.day);
  return text;
}

// One code point of UTF-8; a byte that starts no valid sequence stands for itself.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length <= 1 || i + static_cast<size_t>(length) > s.size()) {
    ++i;
    return lead;
  }
  char32_t code = lead & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(length);
  return code;
}

int Utf16Units(char32_t code) {
  return code > 0xFFFF ? 2 : 1;
}

std::vector<std::vector<std::string>> FieldsOnly(std::vector<CsvRow> rows) {
  std::vector<std::vector<std::string>> result;
  result.reserve(rows.size());
  for (CsvRow& row : rows) result.push_back(std::move(row.fields));
  return result;
}

}  // namespace

std::vector<CsvRow> UnityUtils::LoadCsvRows(std::string_view fileName) {
  std::optional<std::string> text = engine::LoadText("Datas/" + std::string(fileName));
  return text ? SplitCsv(*text) : std::vector<CsvRow>{};
}

std::vector<std::vector<std::string>> UnityUtils::LoadCsv(std::string_view fileName) {
  return FieldsOnly(LoadCsvRows(fileName));
}

std::vector<std::vector<std::string>> UnityUtils::LoadAllCsv(std::string_view fileName) {
  std::optional<std::string> text = engine::LoadText("Datas/Csv/" + std::string(fileName));
  return text ? FieldsOnly(SplitCsv(*text, true)) : std::vector<std::vector<std::string>>{};
}

bool UnityUtils::IsInRate(int rate) {
  if (rate <= 0) return false;
  if (rate >= 100) return true;
  return engine::GameRandom().Range(1, 101) <= rate;
}

bool UnityUtils::IsInRate(float rate) {
  const int percent = SaturatingInt(std::floor(rate * 100.0f));
  return percent > 0 && engine::GameRandom().Range(1, 101) <= percent;
}

bool UnityUtils::IsInRate1000(int rate) {
  if (rate <= 0) return false;
  if (rate >= 1000) return true;
  return engine::GameRandom().Range(1, 1001) <= rate;
}

bool UnityUtils::IsInRate10000(int rate) {
  if (rate <= 0) return false;
  if (rate > 9999) return true;
  return engine::GameRandom().Range(1, 10001) <= rate;
}

int UnityUtils::Range(int min, int max) {
  // max + 1 would overflow; shifting the draw down by one keeps both ends reachable.
  if (max == INT_MAX && min > INT_MIN) return engine::GameRandom().Range(min - 1, max) + 1;
  if (max == INT_MAX) return engine::GameRandom().Range(min, max);
  return engine::GameRandom().Range(min, max + 1);
}

float UnityUtils::Range(float min, float max) {
  const int low = SaturatingInt(min * 10.0f);
  const int high = std::min(SaturatingInt(max * 10.0f), INT_MAX - 1);
  return static_cast<float>(engine::GameRandom().Range(low, high + 1)) / 10.0f;
}

ItemLevel UnityUtils::GetItemLevel() {
  engine::Random& random = engine::GameRandom();
  if (random.Range(1, 1001) < 4) return ItemLevel::传说;
  if (random.Range(1, 1001) < 6) return ItemLevel::绝世;
  if (random.Range(1, 101) <= 10) return ItemLevel::珍贵;
  const int x = random.Range(1, 101);
  if (x > 80) return ItemLevel::稀有;
  if (x > 50) return ItemLevel::高级;
  return ItemLevel::普通;
}

std::string UnityUtils::CreateRandomStr(int count) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += kLetters[static_cast<size_t>(engine::GameRandom().Range(0, 36))];
  }
  return text;
}

std::vector<int> UnityUtils::GetMultipleNumber(int count, int total) {
  std::vector<int> numbers;
  count = std::min(count, total);
  while (static_cast<int>(numbers.size()) < count) {
    const int number = engine::GameRandom().Range(0, total);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  }
  return numbers;
}

engine::Vector3 UnityUtils::RandomPoint(engine::Vector3 center, float range) {
  engine::Random& random = engine::GameRandom();
  const float x = random.Range(center.x - range, center.x + range);
  const float y = random.Range(center.y - range, center.y + range);
  return {x, y, 0.0f};
}

int UnityUtils::Time() {
  // Past 2038 this wraps like every int timestamp of the saved game; the date operations below take
  // the 64-bit clock.
  return static_cast<int>(UnixNow());
}

std::string UnityUtils::Date(int64_t timeStamp) {
  const CivilTime civil = Utc8Civil(timeStamp);
  char clock[16];
  std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", civil.hour, civil.minute, civil.second);
  return Ymd(civil) + clock;
}

std::string UnityUtils::Date() {
  return Date(UnixNow());
}

std::string UnityUtils::YmdString(int64_t timeStamp) {
  return Ymd(Utc8Civil(timeStamp));
}

std::string UnityUtils::YmdString() {
  return YmdString(UnixNow());
}

int UnityUtils::TimeToDateInt(int64_t time) {
  const CivilTime civil = Utc8Civil(time);
  return static_cast<int>(civil.year * 10000 + civil.month * 100 + civil.day);
}

std::string UnityUtils::TimeFormat(float time) {
  const int64_t t = SaturatingInt64(time);
  const int64_t days = t / kSecondsPerDay;
  const int64_t hours = t % kSecondsPerDay / 3600;
  const int64_t minutes = t % kSecondsPerDay % 3600 / 60;
  const int64_t seconds = t % 60;
  std::string text;
  if (t > kSecondsPerDay - 1) text += std::to_string(days) + "天";
  if (hours > 0) text += std::to_string(hours) + "小时";
  if (minutes > 0) text += std::to_string(minutes) + "分钟";
  if (seconds > 0) text += std::to_string(seconds) + "秒";
  return text;
}

std::string UnityUtils::TimeCountdown(float time) {
  const int64_t t = SaturatingInt64(time);
  const int64_t seconds = t % 60;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"0" + std::to_string(...)` at -O2.
  std::string text = t < 600 ? "0" : "";
  text += std::to_string(t / 60);
  text += seconds < 10 ? " : 0" : " : ";
  text += std::to_string(seconds);
  return text;
}

std::string UnityUtils::CountShow(int64_t have, int64_t need) {
  const char* colour = have < need ? "<color=red>" : "<color=green>";
  return colour + std::to_string(have) + "</color>" + " / " + std::to_string(need);
}

std::string UnityUtils::AttrValueText(int allAttr, int baseAttr) {
  if (baseAttr < allAttr) return "<color=#85FF79>" + std::to_string(allAttr) + "</color>";
  return std::to_string(allAttr);
}

std::string UnityUtils::DamageFormat(int damage) {
  // In 64 bits, so that the absolute value of INT_MIN exists.
  const int64_t magnitude = std::abs(static_cast<int64_t>(damage));
  if (magnitude < 10000) return std::to_string(magnitude);
  return std::to_string(magnitude / 1000) + "k";
}

std::string UnityUtils::FormatValue(int value) {
  if (value < 10000) return std::to_string(value);
  const int tenths = value / 1000;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += std::to_string(tenths % 10);
  }
  return text + "w";
}

std::string UnityUtils::NumFormatPad(int n) {
  const int64_t magnitude = std::abs(static_cast<int64_t>(n));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return (n < 0 ? "-" : "") + digits;
}

int UnityUtils::StringLength(std::string_view s) {
  int width = 0;
  for (size_t i = 0; i < s.size();) {
    const char32_t code = DecodeUtf8(s, i);
    width += (code >= 0x4E00 && code <= 0x9FBB) ? 2 : Utf16Units(code);
  }
  return width;
}

std::string UnityUtils::Truncation(std::string_view s, int len) {
  if (s.empty() || len <= 0) return "";
  int width = 0;
  for (size_t i = 0; i < s.size();) {
    const char32_t code = DecodeUtf8(s, i);
    width += (code > 0x80 ? 2 : 1) * Utf16Units(code);
    if (width >= len) return std::string(s.substr(0, i));
  }
  return std::string(s);
}

bool UnityUtils::StringArrayToList(std::string_view s, std::vector<int>& list) {
  list.clear();
  if (s.empty()) return true;
  while (true) {
    const size_t cut = s.find('#');
    std::optional<int> value = ParseCsvInt(s.substr(0, cut));
    if (!value) return false;
    list.push_back(*value);
    if (cut == std::string_view::npos) return true;
    s.remove_prefix(cut + 1);
  }
}

int UnityUtils::GetDigitsByMath(int number, int index) {
  const int length = static_cast<int>(std::to_string(number).size());
  if (index < 0 || index >= length) return 0;
  int64_t divisor = 1;
  for (int i = 0; i < index; ++i) divisor *= 10;
  return static_cast<int>(static_cast<int64_t>(number) / divisor % 10);
}

int UnityUtils::PreToInt(float pre) {
  return SaturatingInt(std::ceil(pre * 100.0f));
}

int UnityUtils::ThenToInt(float then) {
  return SaturatingInt(std::ceil(then * 10.0f));
}

engine::Color UnityUtils::ColorAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

int UnityUtils::ScreenHeight() {
  const int64_t width = engine::Screen::width();
  if (width == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(engine::Screen::height()) * 1080 / width);
}

void UnityUtils::DestroyAllChildren(engine::Ref<engine::GameObject> parent) {
  if (!parent) return;
  const int count = parent->childCount();
  for (int i = 0; i < count && parent->childCount() > 0; ++i) engine::DestroyImmediate(parent->GetChild(0));
}

bool UnityUtils::InRange(engine::Vector3 a, engine::Vector3 b, float range) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz <= range * range;
}

bool UnityUtils::InRange(engine::Vector2 a, engine::Vector2 b, float range) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy <= range * range;
}

float UnityUtils::VectorRotationAngle(engine::Vector3 from, engine::Vector3 to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // Unsigned angle between d and (-1, 0), as the engine's vector angle computes it.
  const float length = std::sqrt(dx * dx + dy * dy);
  float angle = 0.0f;
  if (length >= 1e-15f) {
    const float cosine = std::clamp(-dx / length, -1.0f, 1.0f);
    angle = std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
  }
  if (dy < 0.0f) angle = -angle;
  return 180.0f - angle;
}

engine::Vector3 UnityUtils::Bezier(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
  t = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector2 p = a + (b - a) * t;
  const engine::Vector2 q = b + (c - b) * t;
  const engine::Vector2 r = p + (q - p) * t;
  return {r.x, r.y, 0.0f};
}

std::string UnityUtils::MD5Encrypt2(std::string_view content) {
  if (content.empty()) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(content.data(), content.size(), digest, &size, EVP_md5(), nullptr) != 1) return "";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}
