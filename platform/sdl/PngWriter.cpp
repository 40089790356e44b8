#include "platform/sdl/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace platform::sdl {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kCompressionLevel = 6;
constexpr uint8_t kFilterUp = 2;

void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  PutUint32(out, static_cast<uint32_t>(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutUint32(out, static_cast<uint32_t>(crc));
}

// Every row filtered with "Up": flat areas of a screenshot become runs of zeros.
std::vector<uint8_t> FilterRows(const RgbaImage& image) {
  size_t stride = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> filtered;
  filtered.reserve((stride + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.pixels.data() + stride * static_cast<size_t>(y);
    const uint8_t* previous = y > 0 ? row - stride : nullptr;
    filtered.push_back(kFilterUp);
    for (size_t x = 0; x < stride; ++x) {
      uint8_t above = previous ? previous[x] : 0;
      filtered.push_back(static_cast<uint8_t>(row[x] - above));
    }
  }
  return filtered;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), kCompressionLevel) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutUint32(header, static_cast<uint32_t>(image.width));
  PutUint32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", Deflate(FilterRows(image)));
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = file.string() + ": " + reason;
    return false;
  };
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return fail("image has no pixels or the wrong number of them");
  }
  std::vector<uint8_t> bytes = EncodePng(image);
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot be created");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return fail("could not be written");
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ignored);
    return fail(renameError.message());
  }
  return true;
}

}  // namespace platform::sdl
