#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/BuildManager.h"
#include "data/ColorManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"
#include "player/SaveManager.h"

// What the player was told.
class RecordingFeedback : public PlayerFeedback {
 public:
  void Prompt(const std::string& content) override { prompts.push_back(content); }
  void Error(const std::string& content) override { errors.push_back(content); }
  void Dialog(const std::string& content) override { dialogs.push_back(content); }
  void MainRefresh() override { ++mainRefreshes; }

  std::vector<std::string> prompts;
  std::vector<std::string> errors;
  std::vector<std::string> dialogs;
  int mainRefreshes = 0;
};

// Collects the debug log.
class LogLines {
 public:
  LogLines() {
    previous_ =
        engine::SetLogSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogLines() { engine::SetLogSink(previous_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  bool Has(std::string_view part) const {
    for (const auto& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;

 private:
  engine::LogSink previous_;
};

// The shipped tables in the managers, a new player's game installed in GameManager, the saved-game
// file in a scratch folder and the player's messages recorded. A test that loads tables of its own
// calls ReplaceTables first, so the next test gets the shipped ones back.
class PlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadShippedTables(); }

  void SetUp() override {
    if (tablesReplaced_) LoadShippedTables();
    ASSERT_TRUE(shippedLoaded_) << "the shipped tables do not load";
    scratch_ = std::filesystem::temp_directory_path() /
               ("player_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch_);
    SaveManager::Instance().SetFolder(platform::DataFolder(scratch_));
    GameManager::Instance().Init();
    DuanzaoManager::Instance().Init();
    GameManager::Instance().SetSave(SaveManager::Instance().CreateNewSave());
    GameManager::Instance().SetVip(false);
    GameManager::Instance().OpenId.clear();
    PlayerFeedback::Install(&feedback_);
  }

  void TearDown() override {
    PlayerFeedback::Install(nullptr);
    std::filesystem::remove_all(scratch_);
  }

  static void ReplaceTables() { tablesReplaced_ = true; }

  static GameManager& Game() { return GameManager::Instance(); }
  static Save& S() { return *GameManager::Instance().Save(); }

  RecordingFeedback feedback_;
  std::filesystem::path scratch_;

 private:
  static void LoadShippedTables() {
    LogLines quiet;
    shippedLoaded_ = RoleManager::Instance().Init() && SkillManager::Instance().Init() &&
                     LevelManager::Instance().Init() && ItemManager::Instance().Init() &&
                     ExperienceManager::Instance().Init() && ColorManager::Instance().Init() &&
                     JianghuManager::Instance().Init() && DuihuanManager::Instance().Init() &&
                     BuildManager::Instance().Init() && ImportantManager::Instance().Init() &&
                     PassiveManager::Instance().Init() && TalentManager::Instance().Init();
    tablesReplaced_ = false;
  }

  static inline bool shippedLoaded_ = false;
  static inline bool tablesReplaced_ = false;
};

// A table's text: a header line, then the rows.
inline std::string TableText(const std::vector<std::string>& rows) {
  std::string text = "header\n";
  for (const auto& row : rows) text += row + "\n";
  return text;
}
