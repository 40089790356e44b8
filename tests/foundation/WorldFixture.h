#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/ScratchDir.h"

// A fresh engine world per test, with a scratch resource folder for scenes.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : previousRoot_(engine::ResourceRoot()) {
    root_ = test_support::ScratchDir("foundation-test-resources");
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
