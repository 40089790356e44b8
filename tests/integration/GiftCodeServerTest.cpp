#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "player/GameManager.h"

namespace {

constexpr const char* kEnter = "Main/Windows/MenuWindow/Content/EnterBtn";
constexpr const char* kBase = "Main/Windows/MainWindow";
constexpr const char* kGift = "Main/Windows/MainWindow/Main/BtnBox/Gift";
constexpr const char* kGiftWindow = "Main/Windows/MainWindow/Windows/GiftWindow";
constexpr const char* kField = "Main/Windows/MainWindow/Windows/GiftWindow/Content/Duihuan/InputField";
constexpr const char* kRedeem =
    "Main/Windows/MainWindow/Windows/GiftWindow/Content/Duihuan/InputField/AddBtn";
constexpr const char* kRewards = "PromptLayer/GetItemWindow";

// A code of the test's own with one entry the game cannot read: a count beyond its range.
constexpr const char* kMixedCode =
    "INSERT INTO gift_codes (code) VALUES ('MIXED');"
    "INSERT INTO gift_code_items (code, position, gift_type, gift_id, gift_count) VALUES "
    "('MIXED', 1, 1, 0, 300), ('MIXED', 2, 2, 68, 9999999999), ('MIXED', 3, 2, 63, 2);";

// A new player's gift window against the real game server and its seeded gift codes.
class GiftCodeServerTest : public StartupTest {
 protected:
  void SetUp() override {
    StartServer(20, kMixedCode);
    Boot();
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kEnter); })) << LogText();
    ASSERT_TRUE(driver_.Click(kEnter));
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kBase); })) << LogText();
    ASSERT_TRUE(driver_.Click(kGift));
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kGiftWindow); })) << LogText();
  }

  static Save& S() { return *GameManager::Instance().Save(); }
  void Redeem(const std::string& code) {
    driver_.Resolve(kField)->GetComponent<engine::InputField>()->SetText("");
    ASSERT_TRUE(driver_.Type(kField, code));
    ASSERT_TRUE(driver_.Click(kRedeem));
  }
  bool ToastShown(const std::string& text) {
    engine::Ref<engine::GameObject> content = driver_.Resolve("PromptLayer/PromptWindow/Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::Ref<engine::GameObject> toast = content->GetChild(i);
      if (toast->activeSelf() && toast->Find("Text")->GetComponent<engine::Text>()->text() == text)
        return true;
    }
    return false;
  }
};

TEST_F(GiftCodeServerTest, ACodeIsRedeemedOnceAndRefusedTheSecondTime) {
  GameManager& game = GameManager::Instance();
  const int money = S().jinqian;
  const int tickets = game.ItemCount(68);
  Redeem(" JIANGHU2024 ");
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kRewards); })) << LogText();
  EXPECT_EQ(S().jinqian, money + 1000);
  EXPECT_EQ(game.ItemCount(68), tickets + 5);
  EXPECT_EQ(game.ItemCount(63), 3);
  ASSERT_TRUE(driver_.Click("PromptLayer/GetItemWindow/Content/Btn"));
  std::unique_ptr<Save> saved = SaveManager::Instance().Load().save;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jinqian, money + 1000);

  Redeem("JIANGHU2024");
  ASSERT_TRUE(FramesUntil([&] { return ToastShown("兑换码已使用"); })) << LogText();
  Frames(10);
  EXPECT_EQ(S().jinqian, money + 1000);
  EXPECT_EQ(game.ItemCount(68), tickets + 5);
  EXPECT_FALSE(driver_.IsVisible(kRewards));
}

TEST_F(GiftCodeServerTest, TheVipCodeGrantsTheRightAndAnUnknownCodeIsRefused) {
  GameManager& game = GameManager::Instance();
  game.SetVip(false);
  Redeem("XIAKE666");
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kRewards); })) << LogText();
  EXPECT_TRUE(game.IsVip());
  EXPECT_EQ(game.ItemCount(67), 2);
  ASSERT_TRUE(driver_.Click("PromptLayer/GetItemWindow/Content/Btn"));

  Redeem("NO-SUCH-CODE");
  ASSERT_TRUE(FramesUntil([&] { return ToastShown("兑换码无效"); })) << LogText();
}

// The server has used the code up when it answers: the entry the game cannot read is skipped and
// logged, and the others are paid and saved.
TEST_F(GiftCodeServerTest, AReplyWithAnEntryTheGameCannotReadPaysTheOthers) {
  GameManager& game = GameManager::Instance();
  const int money = S().jinqian;
  const int tickets = game.ItemCount(68);
  Redeem("MIXED");
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kRewards); })) << LogText();
  EXPECT_EQ(S().jinqian, money + 300);
  EXPECT_EQ(game.ItemCount(63), 2);
  EXPECT_EQ(game.ItemCount(68), tickets);
  EXPECT_TRUE(Logged("gift code: skipped the entry \"2&68&9999999999\"")) << LogText();
  std::unique_ptr<Save> saved = SaveManager::Instance().Load().save;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jinqian, money + 300);
  ASSERT_TRUE(driver_.Click("PromptLayer/GetItemWindow/Content/Btn"));

  Redeem("MIXED");
  ASSERT_TRUE(FramesUntil([&] { return ToastShown("兑换码已使用"); })) << LogText();
  EXPECT_EQ(S().jinqian, money + 300);
}

// The code is one encoded form field: separators typed into it stay part of the code.
TEST_F(GiftCodeServerTest, SeparatorsInACodeDoNotReachTheFormAsFields) {
  const int money = S().jinqian;
  Redeem("NONE&code=JIANGHU2024");
  ASSERT_TRUE(FramesUntil([&] { return ToastShown("兑换码无效"); })) << LogText();
  // The toast goes before the next try.
  ASSERT_TRUE(FramesUntil([&] { return !ToastShown("兑换码无效"); })) << LogText();
  Redeem("JIANGHU2024#");
  ASSERT_TRUE(FramesUntil([&] { return ToastShown("兑换码无效"); })) << LogText();
  Frames(10);
  EXPECT_EQ(S().jinqian, money);
  EXPECT_FALSE(driver_.IsVisible(kRewards));
}

}  // namespace
