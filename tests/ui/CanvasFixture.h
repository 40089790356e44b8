#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/ButtonPress.h"
#include "ui/UIMgr.h"
#include "ui/UiComponents.h"
#include "ui/WindowManager.h"

// A fresh world with the authored canvas on a 1080 x 1920 screen, as the start-up chain builds it;
// warnings and errors are captured. Boot() runs the managers' Init.
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  CanvasTest() {
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (level != engine::LogLevel::Info) logged_.emplace_back(message);
    });
    engine::Screen::SetSize(1080, 1920);
    RegisterFoundationComponents();
    RegisterUiComponents();
    canvas_ = engine::Instantiate("Prefabs/Canvas");
    if (canvas_) canvas_->SetName("Canvas");
  }
  ~CanvasTest() override {
    engine::Time::SetTimeScale(1);
    engine::SetLogSink(previousSink_);
  }

  // Creates "GameRoot" with both managers and initialises them; the result of WindowManager::Init.
  bool Boot() {
    engine::Ref<engine::GameObject> gameRoot = engine::GameObject::Create("GameRoot");
    gameRoot->AddComponent<UIMgr>()->Init();
    return gameRoot->AddComponent<WindowManager>()->Init();
  }

  void BootOrFail() {
    ASSERT_TRUE(canvas_) << Logged();
    ASSERT_TRUE(Boot()) << Logged();
  }

  WindowManager& windows() { return WindowManager::Instance(); }

  // A finger on the screen (pixels from the lower left) for one frame: a tap on a pop-up's
  // backdrop lands beside its panel, where the driver's tap at a widget's centre cannot.
  void TapScreen(engine::Vector2 point) {
    engine_.input().QueuePointer(engine::PointerAction::Down, point);
    driver_.Step();
    engine_.input().QueuePointer(engine::PointerAction::Up, point);
    driver_.Step();
  }
  static constexpr engine::Vector2 kBesidePanels{540, 80};

  bool LoggedContaining(const std::string& part) const {
    for (const auto& line : logged_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string Logged() const {
    std::string all;
    for (const auto& line : logged_) all += line + "\n";
    return all;
  }

  engine::Engine engine_;
  engine::Driver driver_{engine_, kStep};
  engine::Ref<engine::GameObject> canvas_;
  std::vector<std::string> logged_;

 private:
  engine::LogSink previousSink_;
};
