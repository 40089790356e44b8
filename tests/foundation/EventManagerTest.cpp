#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace {

TEST(EventText, EveryValueIsItsOwnName) {
#define NAME(field) std::pair<std::string_view, std::string_view>(EventText::field, #field)
  const std::pair<std::string_view, std::string_view> names[] = {
      NAME(PromptItemRecycle),
      NAME(SwithchEquip),
      NAME(RoleItemClick),
      NAME(RefreshMessagePoint),
      NAME(JianghuRefresh),
      NAME(ItemWindowItemClick),
      NAME(EquipWindowItemClick),
      NAME(ItemListWindowItemClick),
      NAME(DuanzaoWindowItemClick),
      NAME(KuojianItemClick),
      NAME(XunlianItemClick),
      NAME(ImportantLevelUpClick),
      NAME(XunfangItemClick),
      NAME(DuihuanItemClick),
      NAME(RefreshItem),
      NAME(RefreshPlayerRoleId),
      NAME(XiakeWindowItemClick),
      NAME(EquipListWindowItemClick),
      NAME(ZhenrongWindowItemClick),
      NAME(BuduiItemClick),
      NAME(RemoveRoleClick),
      NAME(AutoZhaomuClick),
      NAME(ChooseSkillItem),
      NAME(BattleRoleIconClick),
      NAME(SelectRoleClick),
      NAME(CreateBudui),
      NAME(BattleRoleDead),
      NAME(BattleZhaohui),
      NAME(RefreshShoAdIcon),
  };
#undef NAME
  EXPECT_EQ(std::size(names), 29u);
  for (const auto& [value, field] : names) EXPECT_EQ(value, field);
}

class EventManagerTest : public WorldTest {
 protected:
  EventManagerTest() : bus_(EventManager::Instance()) { bus_.Init(); }

  // A listener that writes its label to the call log.
  EventManager::EventAction Recorder(std::string label) {
    return [this, label](std::string_view, const std::any&) { calls_.push_back(label); };
  }

  EventManager& bus_;
  std::vector<std::string> calls_;
};

TEST_F(EventManagerTest, EmittingWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(bus_.Emit(EventText::RefreshShoAdIcon));
  EXPECT_NO_THROW(bus_.Emit(EventText::RefreshShoAdIcon, 5));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(EventManagerTest, ListenersRunInOrderWithTheSamePayload) {
  struct Record {
    int id = 0;
  } record;
  std::vector<const void*> seen;
  std::vector<std::string> names;
  auto listener = [&](std::string_view name, const std::any& data) {
    names.emplace_back(name);
    seen.push_back(std::any_cast<Record*>(data));
  };
  bus_.AddListener(EventText::RoleItemClick, Recorder("first"));
  bus_.AddListener(EventText::RoleItemClick, listener);
  bus_.AddListener(EventText::RoleItemClick, Recorder("last"));
  bus_.Emit(EventText::RoleItemClick, &record);
  EXPECT_EQ(calls_, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(seen, std::vector<const void*>{&record});
  EXPECT_EQ(names, std::vector<std::string>{"RoleItemClick"});
}

TEST_F(EventManagerTest, RemovingATwiceAddedListenerLeavesOneCall) {
  EventManager::EventAction listener = Recorder("x");
  bus_.AddListener(EventText::RefreshItem, listener);
  bus_.AddListener(EventText::RefreshItem, listener);
  bus_.Emit(EventText::RefreshItem);
  EXPECT_EQ(calls_.size(), 2u);
  calls_.clear();
  bus_.RemoveListener(EventText::RefreshItem, listener);
  bus_.Emit(EventText::RefreshItem);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(EventManagerTest, RemoveTakesTheLastOccurrence) {
  EventManager::EventAction a = Recorder("a");
  bus_.AddListener(EventText::RefreshItem, a);
  bus_.AddListener(EventText::RefreshItem, Recorder("b"));
  bus_.AddListener(EventText::RefreshItem, a);
  bus_.RemoveListener(EventText::RefreshItem, a);
  bus_.Emit(EventText::RefreshItem);
  EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, RemovingWhatIsNotThereDoesNothing) {
  bus_.AddListener(EventText::RefreshItem, Recorder("kept"));
  bus_.RemoveListener(EventText::RefreshItem, Recorder("kept"));  // another listener with the same body
  bus_.RemoveListener(EventText::JianghuRefresh, Recorder("none"));
  bus_.Emit(EventText::RefreshItem);
  EXPECT_EQ(calls_, std::vector<std::string>{"kept"});
}

TEST_F(EventManagerTest, ListenerAddedDuringEmissionWaitsForTheNext) {
  bool added = false;
  bus_.AddListener(EventText::CreateBudui, [&](std::string_view, const std::any&) {
    calls_.push_back("adder");
    if (!added) {
      added = true;
      bus_.AddListener(EventText::CreateBudui, Recorder("new"));
    }
  });
  bus_.Emit(EventText::CreateBudui);
  EXPECT_EQ(calls_, std::vector<std::string>{"adder"});
  bus_.Emit(EventText::CreateBudui);
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "adder", "new"}));
}

TEST_F(EventManagerTest, ListenerRemovedDuringEmissionGoesFromTheNext) {
  EventManager::EventAction victim = Recorder("victim");
  bus_.AddListener(EventText::CreateBudui, [&](std::string_view, const std::any&) {
    calls_.push_back("remover");
    bus_.RemoveListener(EventText::CreateBudui, victim);
  });
  bus_.AddListener(EventText::CreateBudui, victim);
  bus_.Emit(EventText::CreateBudui);
  EXPECT_EQ(calls_, (std::vector<std::string>{"remover", "victim"}));
  bus_.Emit(EventText::CreateBudui);
  EXPECT_EQ(calls_, (std::vector<std::string>{"remover", "victim", "remover"}));
}

TEST_F(EventManagerTest, ClearingDuringEmissionIsSafe) {
  bus_.AddListener(EventText::ChooseSkillItem, [&](std::string_view, const std::any&) {
    calls_.push_back("clearer");
    bus_.ClearAllListener();
  });
  bus_.AddListener(EventText::ChooseSkillItem, Recorder("second"));
  bus_.Emit(EventText::ChooseSkillItem);
  bus_.Emit(EventText::ChooseSkillItem);
  EXPECT_EQ(calls_, (std::vector<std::string>{"clearer", "second"}));
}

TEST_F(EventManagerTest, ListenerMayEmitAnotherEvent) {
  bus_.AddListener(EventText::BattleRoleIconClick, [&](std::string_view, const std::any& data) {
    calls_.push_back("outer " + std::to_string(std::any_cast<int>(data)));
    bus_.Emit(EventText::RefreshMessagePoint);
    calls_.push_back("outer done");
  });
  bus_.AddListener(EventText::RefreshMessagePoint, Recorder("inner"));
  bus_.Emit(EventText::BattleRoleIconClick, 47);
  EXPECT_EQ(calls_, (std::vector<std::string>{"outer 47", "inner", "outer done"}));
}

TEST_F(EventManagerTest, ThrowingListenerEndsTheEmission) {
  bus_.AddListener(EventText::RefreshItem,
                   [](std::string_view, const std::any&) { throw std::runtime_error("x"); });
  bus_.AddListener(EventText::RefreshItem, Recorder("after"));
  EXPECT_THROW(bus_.Emit(EventText::RefreshItem), std::runtime_error);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(EventManagerTest, ClearingDropsNames) {
  bus_.AddListener(EventText::RefreshItem, Recorder("item"));
  bus_.AddListener(EventText::JianghuRefresh, Recorder("jianghu"));
  bus_.ClearListener(EventText::RefreshItem);
  bus_.ClearListener(EventText::BattleZhaohui);
  bus_.Emit(EventText::RefreshItem);
  bus_.Emit(EventText::JianghuRefresh);
  EXPECT_EQ(calls_, std::vector<std::string>{"jianghu"});
  bus_.ClearAllListener();
  bus_.Emit(EventText::JianghuRefresh);
  EXPECT_EQ(calls_, std::vector<std::string>{"jianghu"});
  bus_.AddListener(EventText::JianghuRefresh, Recorder("again"));
  bus_.Init();
  bus_.Emit(EventText::JianghuRefresh);
  EXPECT_EQ(calls_, std::vector<std::string>{"jianghu"});
}

}  // namespace
