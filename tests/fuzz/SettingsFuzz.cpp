// Feeds arbitrary settings files to the settings reader: a file it refuses changes nothing, and a file
// it accepts gives the same values when read a second time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Settings.h"

namespace {

std::vector<std::string> Values(const Settings& settings) {
  std::vector<std::string> values;
  for (const Settings::Entry& entry : Settings::Known()) values.push_back(settings.Get(entry.key));
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Settings settings;
  const std::vector<std::string> defaults = Values(settings);
  std::string error;
  if (!settings.LoadText(text, "fuzz", error)) {
    if (error.empty() || Values(settings) != defaults) __builtin_trap();
    return 0;
  }
  const std::vector<std::string> loaded = Values(settings);
  Settings again;
  if (!again.LoadText(text, "fuzz", error) || Values(again) != loaded) __builtin_trap();
  return 0;
}
