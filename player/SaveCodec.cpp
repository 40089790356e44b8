#include "player/SaveCodec.h"

#include "platform/NrbfReader.h"
#include "player/SaveFileWriter.h"
#include "player/SaveGraphReader.h"

std::optional<std::vector<uint8_t>> EncodeSave(const Save& save, std::string* error) {
  return SaveFileWriter().Write(save, error);
}

SaveDecode DecodeSave(std::span<const uint8_t> bytes) {
  SaveDecode result;
  platform::nrbf::ReadResult read = platform::nrbf::Read(bytes);
  if (!read.ok()) {
    result.error = read.error + " (at byte " + std::to_string(read.errorOffset) + ")";
    return result;
  }
  SaveGraphReader reader(*read.graph);
  result.save = reader.Read();
  if (!result.save) result.error = reader.error();
  return result;
}
