#include "tools/PictureLabels.h"

#include <fstream>
#include <string_view>

namespace tools {

std::optional<PictureLabels> ReadPictureLabels(const std::filesystem::path& file,
                                               std::vector<std::string>* warnings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  PictureLabels labels;
  std::string line;
  std::getline(in, line);  // header
  for (int number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    const size_t comma = line.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == line.size() ||
        line.find(',', comma + 1) != std::string::npos) {
      warnings->push_back(where + "not a picture and a label, skipped");
      continue;
    }
    if (!labels.emplace(line.substr(0, comma), line.substr(comma + 1)).second)
      warnings->push_back(where + line.substr(0, comma) + " is labelled twice, the first label kept");
  }
  return labels;
}

}  // namespace tools
