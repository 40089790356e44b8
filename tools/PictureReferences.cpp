#include "tools/PictureReferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "tools/PictureCatalogue.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTexturePrefix = "Textures/";

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t begin = 0;
  for (;;) {
    size_t comma = line.find(',', begin);
    cells.emplace_back(line.substr(begin, comma - begin));
    if (comma == std::string_view::npos) return cells;
    begin = comma + 1;
  }
}

// A name that would leave the output folder is no picture of ours.
bool IsSafePicturePath(std::string_view path) {
  return !path.empty() && path.find("..") == std::string_view::npos &&
         path.find('\\') == std::string_view::npos && path.back() != '/' &&
         path.find("//") == std::string_view::npos;
}

void Add(std::set<std::string>& pictures, std::string path) {
  if (IsSafePicturePath(path)) pictures.insert(std::move(path));
}

void CollectFromTable(const fs::path& root, const PictureColumn& column, std::set<std::string>& pictures,
                      std::vector<std::string>* warnings) {
  fs::path file = root / "Datas" / (std::string(column.table) + ".csv");
  auto text = ReadFile(file);
  if (!text) {
    warnings->push_back(file.string() + ": no such table yet");
    return;
  }
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells = SplitCells(line);
    if (static_cast<int>(cells.size()) <= column.column || cells[column.column].empty()) continue;
    Add(pictures, std::string(column.folder) + cells[column.column]);
  }
}

void CollectStrings(const nlohmann::json& node, std::set<std::string>& pictures) {
  if (node.is_string()) {
    const auto& text = node.get_ref<const std::string&>();
    if (text.starts_with(kTexturePrefix)) Add(pictures, text);
  } else if (node.is_structured()) {
    for (const auto& child : node) CollectStrings(child, pictures);
  }
}

void CollectFromLayouts(const fs::path& root, std::set<std::string>& pictures,
                        std::vector<std::string>* warnings) {
  for (std::string_view folder : kLayoutFolders) {
    fs::path dir = root / folder;
    std::error_code error;
    if (!fs::is_directory(dir, error)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      auto text = ReadFile(entry.path());
      nlohmann::json json = nlohmann::json::parse(text.value_or(""), nullptr, false);
      if (json.is_discarded()) {
        warnings->push_back(entry.path().string() + ": not valid JSON, skipped");
        continue;
      }
      CollectStrings(json, pictures);
    }
  }
}

}  // namespace

std::set<std::string> CollectPictureReferences(const fs::path& resourceRoot,
                                               std::vector<std::string>* warnings) {
  std::set<std::string> pictures;
  for (std::string_view fixed : kFixedPictures) Add(pictures, std::string(fixed));
  for (const PictureColumn& column : kPictureColumns)
    CollectFromTable(resourceRoot, column, pictures, warnings);
  CollectFromLayouts(resourceRoot, pictures, warnings);
  return pictures;
}

int PictureSize(const std::string& picture) {
  for (const PictureFolder& folder : kPictureFolders) {
    if (picture.starts_with(folder.folder)) return folder.size;
  }
  return kDefaultPictureSize;
}

}  // namespace tools
