// Feeds arbitrary bytes to the saved-game reader: it must refuse or accept without a fault,
// and whatever it accepts must write back and read again as the same game.
#include <cstddef>
#include <cstdint>

#include "engine/Log.h"
#include "platform/NrbfReader.h"
#include "player/SaveCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  platform::nrbf::Read(bytes);
  SaveDecode decoded = DecodeSave(bytes);
  if (!decoded.save) return 0;
  std::optional<std::vector<uint8_t>> written = EncodeSave(*decoded.save);
  if (!written) __builtin_trap();
  SaveDecode again = DecodeSave(*written);
  if (!again.save || !(*again.save == *decoded.save)) __builtin_trap();
  return 0;
}
