#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test_support {

// An empty folder of the build tree for the running test alone (tests run in parallel).
inline std::filesystem::path ScratchDir(const std::string& area) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / area /
                              (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
