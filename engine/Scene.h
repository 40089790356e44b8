#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// Destroys the object and its subtree at the end of the frame. From this call on, every handle to
// them tests false and they are gone from Find, GetChild, the component queries, FindObjectOfType,
// picking and drawing; their Update, routines and pointer events stop. OnDestroy runs at the end
// of the frame, and only then is the memory freed (so code that is running keeps working).
void Destroy(Ref<GameObject> object);
// The same at once, OnDestroy included (clearing a list before refilling it). When the object is
// running an engine callback (its own Update, a click on it), destruction waits for the end of the
// frame instead, with a warning.
void DestroyImmediate(Ref<GameObject> object);
// The object's root survives scene loads.
void DontDestroyOnLoad(Ref<GameObject> object);

// Replaces the loaded scene at the end of the frame: every root not marked DontDestroyOnLoad is
// destroyed, then the new scene's tree is built, then Awake runs. False (and logged) when the
// scene does not exist.
bool LoadScene(std::string_view scenePath);

// The first active component of type T (active object, depth first over the roots in order).
template <class T>
Ref<T> FindObjectOfType() {
  for (const auto& root : Engine::Current().roots()) {
    if (Ref<T> found = root->GetComponentInChildren<T>(false)) return found;
  }
  return nullptr;
}

}  // namespace engine
