#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "data/BuildManager.h"
#include "data/ColorManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/MenpaiManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "engine/Text.h"
#include "platform/DataFolder.h"
#include "player/GameManager.h"
#include "player/SaveManager.h"
#include "support/ScratchDir.h"
#include "ui/common/PromptItem.h"

// The authored canvas booted over the shipped tables, with a new player's game in GameManager and
// its file in a scratch folder of the test's own.
class ScreenTest : public CanvasTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedTables()) << Logged();
    logged_.clear();
    scratch_ = test_support::ScratchDir("ui-scratch");
    SaveManager::Instance().SetFolder(platform::DataFolder(scratch_));
    GameManager::Instance().Init();
    GameManager::Instance().SetSave(SaveManager::Instance().CreateNewSave());
    BootOrFail();
  }

  static bool LoadShippedTables() {
    return RoleManager::Instance().Init() && SkillManager::Instance().Init() &&
           LevelManager::Instance().Init() && ItemManager::Instance().Init() &&
           ExperienceManager::Instance().Init() && ColorManager::Instance().Init() &&
           JianghuManager::Instance().Init() && MenpaiManager::Instance().Init() &&
           PassiveManager::Instance().Init() && DuihuanManager::Instance().Init() &&
           BuildManager::Instance().Init();
  }

  static GameManager& Game() { return GameManager::Instance(); }
  static Save& S() { return *GameManager::Instance().Save(); }

  // A stack of a prop, manual or gem put in the bag.
  static std::shared_ptr<Item> Stack(int itemId, int count) {
    Game().AddItem(itemId, count);
    for (ItemType type : {ItemType::道具, ItemType::秘籍, ItemType::宝石}) {
      for (const auto& entry : Game().GetItems(type))
        if (entry->itemId == itemId) return entry;
    }
    return nullptr;
  }
  // A new piece of equipment of that level put in the bag.
  static std::shared_ptr<Item> Piece(int itemId, int level) {
    Game().AddItem(itemId, level);
    return Game().GetItems(ItemType::装备).back();
  }

  // The saved-game file as it is on disk now; null when there is none or it cannot be read.
  std::unique_ptr<Save> SavedOnDisk() { return SaveManager::Instance().Load().save; }

  // Texts of the toasts on screen, oldest first (a toast moves to the end when shown).
  std::vector<std::string> Toasts() {
    std::vector<std::string> toasts;
    engine::Ref<engine::GameObject> content = driver_.Resolve("PromptLayer/PromptWindow/Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::Ref<engine::GameObject> toast = content->GetChild(i);
      if (toast->activeSelf()) toasts.push_back(toast->Find("Text")->GetComponent<engine::Text>()->text());
    }
    return toasts;
  }

  void Click(const std::string& path) {
    engine::DriverResult result = driver_.Click(path);
    ASSERT_TRUE(result) << path << ": " << result.message;
  }

  std::filesystem::path scratch_;
};
