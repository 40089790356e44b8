#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "support/ScratchDir.h"

// A world whose resource root is a scratch folder the test writes layout files into.
class ResourceTest : public EngineTest {
 protected:
  ResourceTest() : previousRoot_(engine::ResourceRoot()) {
    root_ = test_support::ScratchDir("engine-test-resources");
    engine::SetResourceRoot(root_);
    engine::ClearLayoutCache();
  }
  ~ResourceTest() override {
    engine::SetResourceRoot(previousRoot_);
    engine::ClearLayoutCache();
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path root_;

 private:
  std::filesystem::path previousRoot_;
};
