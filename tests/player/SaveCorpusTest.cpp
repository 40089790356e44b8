#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/SaveCodec.h"

namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fuzzing seeds are files as the game wrote them: they must still read, and write back to
// the very same bytes, so a change of the file's layout cannot slip in unnoticed.
TEST(SaveCorpus, SavedFilesReadAndWriteBackByteForByte) {
  std::filesystem::path corpus = std::filesystem::path(GAME_TEST_DIR) / ".." / "fuzz" / "corpus" / "nrbf";
  int games = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::vector<uint8_t> bytes = Bytes(entry.path());
    SaveDecode decoded = DecodeSave(bytes);
    if (entry.path().extension() != ".sys") continue;
    ++games;
    ASSERT_TRUE(decoded.save) << entry.path() << ": " << decoded.error;
    EXPECT_EQ(EncodeSave(*decoded.save), bytes) << entry.path();
  }
  EXPECT_GE(games, 3);
}

}  // namespace
