#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemLevel.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/CsvReader.h"

// Stateless helpers every rule and screen uses: the table reader, the rolls (all on
// engine::GameRandom()), UTC+8 dates, number and text formats, small geometry and the MD5 digest.
//
// Dates: the game's calendar is UTC+8 whatever the device's time zone. Timestamps are Unix seconds;
// the date operations take 64-bit timestamps and compute in 64 bits, so they hold past 2038. Time()
// keeps its int result (the saved game stores int timestamps).
class UnityUtils {
 public:
  // Table "Datas/<fileName>": header skipped, LF-separated, split at commas, single-field lines
  // skipped. Empty when the resource is missing.
  static std::vector<std::vector<std::string>> LoadCsv(std::string_view fileName);
  // The same rows with their line numbers, so a caller can say where a bad cell is.
  static std::vector<CsvRow> LoadCsvRows(std::string_view fileName);
  // "Datas/Csv/<fileName>", keeping single-field lines.
  static std::vector<std::vector<std::string>> LoadAllCsv(std::string_view fileName);

  static bool IsInRate(int rate);
  static bool IsInRate(float rate);
  static bool IsInRate1000(int rate);
  static bool IsInRate10000(int rate);
  // Both ends included.
  static int Range(int min, int max);
  // A multiple of 0.1 in [min, max].
  static float Range(float min, float max);
  static ItemLevel GetItemLevel();
  static std::string CreateRandomStr(int count);
  // count different integers from [0, total); count is clamped to total.
  static std::vector<int> GetMultipleNumber(int count, int total);
  static engine::Vector3 RandomPoint(engine::Vector3 center, float range);

  static int Time();
  static std::string Date(int64_t timeStamp);
  static std::string Date();
  static std::string YmdString(int64_t timeStamp);
  static std::string YmdString();
  static int TimeToDateInt(int64_t time);
  static std::string TimeFormat(float time);
  static std::string TimeCountdown(float time);

  // In 64 bits: a cost worked out for a large count can pass the 32-bit range.
  static std::string CountShow(int64_t have, int64_t need);
  static std::string AttrValueText(int allAttr, int baseAttr);
  static std::string DamageFormat(int damage);
  static std::string FormatValue(int value);
  static std::string NumFormatPad(int n);
  // Display widths; a character beyond U+FFFF counts as two characters.
  static int StringLength(std::string_view s);
  static std::string Truncation(std::string_view s, int len);
  // s split at '#', each part an integer; false (and the parts read so far) when a part is not one.
  static bool StringArrayToList(std::string_view s, std::vector<int>& list);
  static int GetDigitsByMath(int number, int index);
  static int PreToInt(float pre);
  static int ThenToInt(float then);
  static engine::Color ColorAlpha(engine::Color c, float a);
  // Screen height in a 1080-wide reference layout; 0 when the width is 0.
  static int ScreenHeight();

  static bool InRange(engine::Vector3 a, engine::Vector3 b, float range);
  static bool InRange(engine::Vector2 a, engine::Vector2 b, float range);
  // z rotation in degrees that turns +x toward to - from; in [0, 360].
  static float VectorRotationAngle(engine::Vector3 from, engine::Vector3 to);
  static engine::Vector3 Bezier(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
  // Battle units: null or destroyed, dead, or (withInvisible) invisible; the squared distance of
  // two units in x and y. Defined for the battle's unit type beside it, so this layer names none.
  template <class Unit>
  static bool IsDisappear(const engine::Ref<Unit>& unit, bool withInvisible = true);
  template <class Unit>
  static float Distance(const Unit& a, const Unit& b);

  // Null, or an engine object that has been destroyed.
  template <class T>
  static bool IsNull(const engine::Ref<T>& o) {
    return !o;
  }
  template <class T>
  static bool IsNull(const T* o) {
    return o == nullptr;
  }
  // Destroys every child of parent before returning.
  static void DestroyAllChildren(engine::Ref<engine::GameObject> parent);

  static std::string MD5Encrypt2(std::string_view content);
};
