#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform::sdl {

// 8-bit RGBA pixels, rows top to bottom, no padding.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Encodes a PNG with fixed settings (one filter, one compression level, no time or text chunks),
// so the same pixels give the same bytes on every run.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

// Writes the PNG through a temporary file and a rename; false with a reason when it fails.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error);

}  // namespace platform::sdl
