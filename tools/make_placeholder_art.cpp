// Writes a placeholder PNG for every picture the game references into the build tree, and removes
// the ones nothing references any more, so "no such picture" still means what it says. Each is
// labelled from the label table, or else with the first glyphs of its name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"
#include "tools/PictureLabels.h"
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

// A label for a picture nobody names is left over from a rename.
void WarnOfUnusedLabels(const tools::PictureLabels& labels, const std::set<std::string>& pictures,
                        std::vector<std::string>* warnings) {
  for (const auto& [picture, label] : labels) {
    if (!pictures.contains(picture)) warnings->push_back("a label for " + picture + ", which nothing names");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RESOURCE_DIR OUTPUT_DIR LABEL_TABLE\n", argv[0]);
    return 2;
  }
  fs::path resourceRoot = argv[1];
  fs::path outputRoot = argv[2];
  fs::path labelTable = argv[3];
  std::string error;
  auto font = platform::sdl::GameFont::OpenDefault(&error);
  if (!font) {
    std::fprintf(stderr, "make_placeholder_art: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::string> warnings;
  std::set<std::string> pictures = tools::CollectPictureReferences(resourceRoot, &warnings);
  std::optional<tools::PictureLabels> labels = tools::ReadPictureLabels(labelTable, &warnings);
  if (!labels) {
    std::fprintf(stderr, "make_placeholder_art: cannot read the label table %s\n",
                 labelTable.string().c_str());
    return 1;
  }
  WarnOfUnusedLabels(*labels, pictures, &warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "make_placeholder_art: warning: %s\n", warning.c_str());

  tools::PlaceholderPainter painter(*font, *labels);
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
