#include "ui/UIMgr.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/RootObjects.h"

void UIMgr::Init() {
  canvas = FindRootObject("Canvas");
  if (!canvas) {
    engine::LogWarning("UI manager load  Canvas failed!!!!!");
  } else {
    engine::DontDestroyOnLoad(canvas);
  }
  if (engine::Ref<engine::GameObject> eventSystem = FindRootObject("EventSystem"))
    engine::DontDestroyOnLoad(eventSystem);
}
