#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools {

// Every picture path ("Textures/Role/xx", without extension) that the tables, the layout files
// and the code reference. Files that cannot be read add a warning and are skipped.
std::set<std::string> CollectPictureReferences(const std::filesystem::path& resourceRoot,
                                               std::vector<std::string>* warnings);

// The folder's placeholder size in pixels.
int PictureSize(const std::string& picture);

}  // namespace tools
