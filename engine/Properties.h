#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The fields of one component in a prefab or scene node, as a component reads them in Configure.
// Every read marks its key as known; the loader rejects the node when keys stay unread or a value
// has the wrong type. Readers leave the output untouched when the key is absent.
class Properties {
 public:
  Properties(const nlohmann::json& values, std::string where);

  bool Has(std::string_view key) const;
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, std::string& out);
  bool Read(std::string_view key, Vector2& out);
  bool Read(std::string_view key, Vector3& out);
  // "#RRGGBB", "#RRGGBBAA" or a colour name, or [r, g, b] / [r, g, b, a] in [0, 1].
  bool Read(std::string_view key, Color& out);
  bool Read(std::string_view key, std::vector<std::string>& out);
  // One of the given names; its index goes to out.
  bool ReadChoice(std::string_view key, std::initializer_list<std::string_view> names, int& out);
  // The raw value, marked as read; null when absent.
  const nlohmann::json* ReadRaw(std::string_view key);

  // Keys present but never read, in key order.
  std::vector<std::string> UnreadKeys() const;
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& where() const { return where_; }
  void AddError(std::string message);

 private:
  const nlohmann::json* Take(std::string_view key);
  void TypeError(std::string_view key, std::string_view expected);

  nlohmann::json values_;
  std::string where_;
  std::set<std::string, std::less<>> read_;
  std::vector<std::string> errors_;
};

}  // namespace engine
