#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// Prefabs and scenes are JSON layout files of our own format under the resource root
// ("Prefabs/Canvas" -> Prefabs/Canvas.json); see engine/README.md for the format.

// Builds a copy of the prefab under parent (or as a root of the loaded scene). The whole tree is
// built before any Awake runs. On any error (missing file, unknown key, duplicate sibling name,
// unknown component, bad value) nothing is created, each problem is logged with the file and the
// node path, and the result is null.
Ref<GameObject> Instantiate(std::string_view prefabPath, Ref<GameObject> parent = nullptr);

// The problems Instantiate would report for a prefab or scene (empty when it loads).
std::vector<std::string> CheckLayout(std::string_view path);

// The shared style sheet every layout file uses ("Layouts/Styles" unless set otherwise).
void SetStyleSheet(std::string path);
// Forgets parsed layout files (tests that rewrite them).
void ClearLayoutCache();

bool SceneExists(std::string_view scenePath);
// Checks the scene, then runs beforeBuild (the engine clears the old scene there) and builds the
// scene's roots. On errors nothing is built, beforeBuild does not run, and the result is false.
bool BuildScene(std::string_view scenePath, const std::function<void()>& beforeBuild);

}  // namespace engine
