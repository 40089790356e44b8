// Writes a placeholder PNG for every picture the game references into the build tree, and removes
// the ones nothing references any more, so "no such picture" still means what it says.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"
#include "tools/PictureReferences.h"
#include "tools/PlaceholderPainter.h"

namespace fs = std::filesystem;

namespace {

bool SameBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return existing == bytes;
}

int RemoveStale(const fs::path& outputRoot, const std::set<fs::path>& wanted) {
  int removed = 0;
  fs::path textures = outputRoot / "Textures";
  std::error_code error;
  if (!fs::is_directory(textures, error)) return 0;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(textures, error)) {
    if (entry.is_regular_file() && !wanted.contains(entry.path())) stale.push_back(entry.path());
  }
  for (const fs::path& file : stale) removed += fs::remove(file, error) ? 1 : 0;
  return removed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RESOURCE_DIR OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  fs::path resourceRoot = argv[1];
  fs::path outputRoot = argv[2];
  std::string error;
  auto font = platform::sdl::GameFont::OpenDefault(&error);
  if (!font) {
    std::fprintf(stderr, "make_placeholder_art: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::string> warnings;
  std::set<std::string> pictures = tools::CollectPictureReferences(resourceRoot, &warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "make_placeholder_art: warning: %s\n", warning.c_str());

  tools::PlaceholderPainter painter(*font);
  std::set<fs::path> wanted;
  int written = 0;
  for (const std::string& picture : pictures) {
    fs::path file = outputRoot / (picture + ".png");
    wanted.insert(file);
    platform::sdl::RgbaImage image = painter.Paint(picture, tools::PictureSize(picture));
    if (SameBytes(file, platform::sdl::EncodePng(image))) continue;
    if (!platform::sdl::WritePng(file, image, &error)) {
      std::fprintf(stderr, "make_placeholder_art: %s\n", error.c_str());
      return 1;
    }
    ++written;
  }
  int removed = RemoveStale(outputRoot, wanted);
  std::printf("placeholder art: %zu pictures (%d written, %d removed) in %s\n", pictures.size(), written,
              removed, outputRoot.string().c_str());
  return 0;
}
