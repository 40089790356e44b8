#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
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

// The shipped tables under resources/Datas, loaded into the managers' own instances the way start-up
// loads them, so rows can be checked against each other.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture log;
    loaded_ = RoleManager::Instance().Init() && SkillManager::Instance().Init() &&
              LevelManager::Instance().Init() && ItemManager::Instance().Init() &&
              ExperienceManager::Instance().Init() && ColorManager::Instance().Init() &&
              JianghuManager::Instance().Init() && DuihuanManager::Instance().Init() &&
              BuildManager::Instance().Init() && ImportantManager::Instance().Init() &&
              PassiveManager::Instance().Init();
    errors_ = log.Joined();
  }
  void SetUp() override { ASSERT_TRUE(loaded_) << errors_; }

  static inline bool loaded_ = false;
  static inline std::string errors_;
};
