#include "engine/Scene.h"

namespace engine {

void Destroy(Ref<GameObject> object) {
  if (GameObject* raw = object.get()) Engine::Current().RequestDestroy(*raw);
}

void DestroyImmediate(Ref<GameObject> object) {
  if (GameObject* raw = object.get()) Engine::Current().DestroyImmediately(*raw);
}

void DontDestroyOnLoad(Ref<GameObject> object) {
  Engine::Current().MarkPersistent(object);
}

bool LoadScene(std::string_view scenePath) {
  return Engine::Current().RequestSceneLoad(std::string(scenePath));
}

}  // namespace engine
