#include <gtest/gtest.h>

#include "player/SaveCodec.h"
#include "tests/player/SaveExpect.h"
#include "tests/player/SaveSamples.h"

namespace {

Save RoundTrip(const Save& save) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = EncodeSave(save, &error);
  EXPECT_TRUE(bytes) << error;
  if (!bytes) return {};
  SaveDecode decoded = DecodeSave(*bytes);
  EXPECT_TRUE(decoded.save) << decoded.error;
  return decoded.save ? *decoded.save : Save{};
}

TEST(SaveCodec, RichSaveRoundTripsFieldByField) {
  Save original = save_samples::RichSave();
  save_expect::SameSave(RoundTrip(original), original);
}

}  // namespace
