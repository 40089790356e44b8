#pragma once

#include "engine/GameObject.h"
#include "foundation/UnitySingleton.h"

// Keeps the canvas and the input event system alive across scene loads.
class UIMgr : public UnitySingleton<UIMgr> {
 public:
  void Init();

  engine::Ref<engine::GameObject> canvas;
};
