#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Authored content is addressed by path without extension, as the game names it
// ("Datas/Role", "Prefabs/Canvas"). The root folder is a setting.
void SetResourceRoot(std::filesystem::path root);
const std::filesystem::path& ResourceRoot();
// Pictures the build generates (placeholder art) live under a second root, searched after the
// authored one. Defaults to the build tree's; an empty path turns it off.
void SetGeneratedRoot(std::filesystem::path root);
const std::filesystem::path& GeneratedRoot();

// A text asset: "Datas/Role" reads <root>/Datas/Role.csv, .txt or .json, whichever exists
// (in that order), or the file named exactly. Empty when there is none.
std::optional<std::string> LoadText(std::string_view path);

// The file behind a resource path with one of the given extensions, if any (authored root first).
std::optional<std::filesystem::path> ResolveResource(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

}  // namespace engine
