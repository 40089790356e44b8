#pragma once

#include <string>

#include "ScreenFixture.h"
#include "data/TalentManager.h"
#include "foundation/ToponManager.h"
#include "player/DuanzaoManager.h"
#include "ui/common/SaveFeedback.h"

// The hero-side windows over the authored canvas: the talent and forging tables loaded too, the
// new player's game written to its file once, and rewarded videos paid at once (a VIP player's).
class HeroesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(TalentManager::Instance().Init());
    DuanzaoManager::Instance().Init();
    ToponManager::Instance().SetHooks({[] { return true; }, [](const std::string&) {}});
    SaveGameOrTell();
  }
  void TearDown() override { ToponManager::Instance().SetHooks({}); }

  // The role of a recruited hero.
  static std::shared_ptr<Role> Hero(int roleId, int level = 1) {
    Game().AddXiake(roleId);
    std::shared_ptr<Role> hero = Game().GetRole(roleId);
    if (hero) hero->roleLevel = level;
    return hero;
  }

  std::string Text(const std::string& path) { return driver_.ReadText(path).value_or("<none>"); }
  std::string LastToast() {
    std::vector<std::string> toasts = Toasts();
    return toasts.empty() ? std::string("<none>") : toasts.back();
  }
  // A toast of its own, so the next one can be told from those before it.
  void MarkToasts() { windows().Prompt("--"); }
};
