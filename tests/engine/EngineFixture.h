#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

// A fresh world per test, with warnings and errors captured instead of printed.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (level != engine::LogLevel::Info) logged_.emplace_back(message);
    });
  }
  ~EngineTest() override { engine::SetLogSink(previousSink_); }

  void Frame(float step = 1.0f / 60.0f) { engine_.RunFrame(step); }
  void Frames(int count, float step = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(step);
  }
  bool LoggedContaining(const std::string& part) const {
    for (const auto& line : logged_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::Engine engine_;
  std::vector<std::string> logged_;

 private:
  engine::LogSink previousSink_;
};
