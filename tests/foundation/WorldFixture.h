#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Time.h"

// A fresh engine world per test, with a scratch resource folder for scenes.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : previousRoot_(engine::ResourceRoot()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(GAME_BINARY_DIR) / "foundation-test-resources" /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::SetResourceRoot(root_);
    engine::ClearLayoutCache();
  }
  ~WorldTest() override {
    engine::Time::SetTimeScale(1);
    engine::SetResourceRoot(previousRoot_);
    engine::ClearLayoutCache();
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Frames(int count, float step) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(step);
  }

  engine::Engine engine_;

 private:
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};
