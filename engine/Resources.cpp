#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = GAME_RESOURCE_DIR;
  return root;
}

std::filesystem::path& GeneratedRootPath() {
  static std::filesystem::path root = GAME_ART_DIR;
  return root;
}

std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) {
  std::filesystem::path base = root / std::filesystem::path(std::string(path));
  for (std::string_view extension : extensions) {
    std::filesystem::path candidate = base;
    candidate += std::string(extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  std::error_code error;
  if (std::filesystem::is_regular_file(base, error)) return base;
  return std::nullopt;
}

}  // namespace

void SetGeneratedRoot(std::filesystem::path root) {
  GeneratedRootPath() = std::move(root);
}

const std::filesystem::path& GeneratedRoot() {
  return GeneratedRootPath();
}

void SetResourceRoot(std::filesystem::path root) {
  Root() = std::move(root);
}

const std::filesystem::path& ResourceRoot() {
  return Root();
}

std::optional<std::filesystem::path> ResolveResource(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  if (auto file = ResolveUnder(Root(), path, extensions)) return file;
  if (!GeneratedRootPath().empty()) return ResolveUnder(GeneratedRootPath(), path, extensions);
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto file = ResolveResource(path, {".csv", ".txt", ".json"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
