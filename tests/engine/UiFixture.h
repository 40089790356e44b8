#pragma once

#include "EngineFixture.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

// A canvas on the 1080 x 1920 design screen, and a helper to place widgets on it.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    engine::Screen::SetSize(1080, 1920);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
  }
  ~UiTest() override { engine::Screen::SetSize(1080, 1920); }

  // A widget centred at `centre` (canvas units from the parent's centre) with an Image.
  engine::Ref<engine::GameObject> Widget(const char* name, engine::Vector2 centre, engine::Vector2 size,
                                         engine::Ref<engine::GameObject> parent = nullptr) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name, parent ? parent : canvas_);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    object->AddComponent<engine::Image>();
    return object;
  }

  engine::Ref<engine::GameObject> canvas_;
};
