// Feeds arbitrary text to the cloud-copy reader: it must refuse or accept without a fault, and
// whatever it accepts must write back and read again as the same game.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "player/CloudSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CloudSave::Read read = CloudSave::ReadCloudCopy(text, SaveCatalogue{});
  if (!read.save) return 0;
  const std::string written = JsonSaveText(CloudSave::SaveToJsonSave(*read.save));
  CloudSave::Read again = CloudSave::ReadCloudCopy(written, SaveCatalogue{});
  if (!again.save || !(*again.save == *read.save)) __builtin_trap();
  return 0;
}
