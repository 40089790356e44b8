#include "engine/Sprite.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::optional<Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::optional<Sprite>, std::less<>> cache;
  return cache;
}

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Width and height from the IHDR chunk that opens every PNG file.
std::optional<Vector2> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) return std::nullopt;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return std::nullopt;
  return Vector2{static_cast<float>(BigEndian(&header[16])), static_cast<float>(BigEndian(&header[20]))};
}

}  // namespace

std::optional<Sprite> LoadSprite(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<Sprite> sprite;
  if (auto file = ResolveResource(path, {".png"}); file && file->extension() == ".png") {
    if (auto size = PngSize(*file)) sprite = Sprite{std::string(path), *size};
  }
  cache.emplace(std::string(path), sprite);
  return sprite;
}

std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  return LoadSprite(folder_ + "/" + std::string(name));
}

std::optional<SpriteAtlas> LoadSpriteAtlas(std::string_view path) {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  std::error_code error;
  for (const std::filesystem::path& root : {ResourceRoot(), GeneratedRoot()}) {
    if (!root.empty() && std::filesystem::is_directory(root / std::string(path), error)) {
      return SpriteAtlas(std::string(path));
    }
  }
  return std::nullopt;
}

void ClearSpriteCache() {
  Cache().clear();
}

}  // namespace engine
