#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// The label chosen for a picture, by its path ("Textures/UI/wuqiIcon" → "剑").
using PictureLabels = std::map<std::string, std::string>;

// Reads the label table: a header line, then one "picture,label" row a line. A row without both,
// or a picture named twice, adds a warning and is skipped. Nothing when the file cannot be read.
std::optional<PictureLabels> ReadPictureLabels(const std::filesystem::path& file,
                                               std::vector<std::string>* warnings);

}  // namespace tools
