#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/PngWriter.h"

namespace platform::sdl {
namespace {

RgbaImage Gradient(int width, int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const int channel : {x * 7, y * 5, x ^ y, 255 - x})
        image.pixels.push_back(static_cast<uint8_t>(channel));
    }
  }
  return image;
}

TEST(SdlPngWriter, SamePixelsGiveSameBytes) {
  EXPECT_EQ(EncodePng(Gradient(31, 17)), EncodePng(Gradient(31, 17)));
}

TEST(SdlPngWriter, DecodesBackToTheSamePixels) {
  RgbaImage image = Gradient(31, 17);
  std::vector<uint8_t> bytes = EncodePng(image);
  SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(decoded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, 31);
  ASSERT_EQ(rgba->h, 17);
  for (int y = 0; y < 17; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    ASSERT_TRUE(std::equal(row, row + 31 * 4, image.pixels.begin() + y * 31 * 4)) << "row " << y;
  }
  SDL_FreeSurface(rgba);
}

TEST(SdlPngWriter, RefusesImagesWithoutPixelsAndUnwritablePaths) {
  std::string error;
  EXPECT_FALSE(WritePng(GAME_BINARY_DIR "/png-test/empty.png", RgbaImage{}, &error));
  EXPECT_NE(error.find("no pixels"), std::string::npos);
  RgbaImage shortImage{4, 4, std::vector<uint8_t>(10)};
  EXPECT_FALSE(WritePng(GAME_BINARY_DIR "/png-test/short.png", shortImage, &error));
  EXPECT_FALSE(WritePng("/proc/no-such-dir/x.png", Gradient(2, 2), &error));
  EXPECT_NE(error.find("/proc/no-such-dir/x.png"), std::string::npos);
}

TEST(SdlPngWriter, WritesTheFileWhole) {
  std::filesystem::path file = GAME_BINARY_DIR "/png-test/gradient.png";
  std::string error;
  ASSERT_TRUE(WritePng(file, Gradient(8, 8), &error)) << error;
  EXPECT_EQ(std::filesystem::file_size(file), EncodePng(Gradient(8, 8)).size());
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

}  // namespace
}  // namespace platform::sdl
