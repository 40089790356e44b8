#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/InputField.h"
#include "engine/Random.h"
#include "foundation/HttpUtils.h"
#include "foundation/ToponManager.h"
#include "ui/economy/GiftWindow.h"

namespace {

constexpr const char* kGift = "Main/Windows/MainWindow/Windows/GiftWindow";
constexpr const char* kField = "Main/Windows/MainWindow/Windows/GiftWindow/Content/Duihuan/InputField";
constexpr const char* kRedeem =
    "Main/Windows/MainWindow/Windows/GiftWindow/Content/Duihuan/InputField/AddBtn";
constexpr const char* kRewards = "PromptLayer/GetItemWindow";
constexpr const char* kRewardCells = "PromptLayer/GetItemWindow/Content/Content";
constexpr const char* kJoined = "PromptLayer/JoinXiakeWindow/Content/Content";
// 2024-03-01 23:59:00 at UTC+8, and the next minute, the first of 2 March there.
constexpr int kLastMinute = 1709308740;
constexpr int kMidnight = 1709308800;

std::string AdPath(int n, const std::string& part) {
  return std::string(kGift) + "/Content/Ad/AdItem" + std::to_string(n) + "/" + part;
}

// The gift window of the base screen, with rewarded videos paid at once (a VIP player's).
class GiftWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ToponManager::Instance().SetHooks({[] { return true; }, [](const std::string&) {}});
    Game().SetVip(false);
    Game().RefreshTapIdentifier("open-1", "union-1", "侠客");
    windows().ShowMain();
  }
  void TearDown() override {
    ToponManager::Instance().SetHooks({});
    Game().SetVip(false);
  }

  engine::Ref<GiftWindow> Window() { return driver_.Resolve(kGift)->GetComponent<GiftWindow>(); }
  void Open(int time) {
    Window()->Show(time);
    driver_.Step();
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int n = 1; n <= 4; ++n) labels.push_back(*driver_.ReadText(AdPath(n, "Btn/Text")));
    return labels;
  }
  void Redeem(const std::string& typed) {
    driver_.Resolve(kField)->GetComponent<engine::InputField>()->SetText(typed);
    Click(kRedeem);
  }
  void Reply(const std::string& text) {
    HttpBody body;
    body.text = text;
    Window()->GiftCallBack(std::nullopt, body);
  }
  // What the reward pop-up shows, "name xcount" per cell.
  std::vector<std::string> Rewards() {
    std::vector<std::string> shown;
    engine::Ref<engine::GameObject> cells = driver_.Resolve(kRewardCells);
    for (int i = 0; i < cells->childCount(); ++i) {
      engine::Ref<engine::GameObject> cell = cells->GetChild(i);
      if (!cell->activeSelf()) continue;
      const std::string path = std::string(kRewardCells) + "/" + cell->name();
      shown.push_back(*driver_.ReadPlainText(path + "/Name") + " x" +
                      *driver_.ReadText(path + "/Image/Count"));
    }
    return shown;
  }
  std::vector<std::string> Joined() {
    std::vector<std::string> shown;
    engine::Ref<engine::GameObject> cells = driver_.Resolve(kJoined);
    for (int i = 0; cells && i < cells->childCount(); ++i) {
      engine::Ref<engine::GameObject> cell = cells->GetChild(i);
      if (cell->activeSelf())
        shown.push_back(*driver_.ReadText(std::string(kJoined) + "/" + cell->name() + "/RoleName/Text"));
    }
    return shown;
  }
};

TEST_F(GiftWindowTest, TheFirstOpeningOfADayGivesTheDaysGiftsAgain) {
  S().adData = AdData{kLastMinute, 0, 1, 2, 3, false};
  struct Case {
    const char* name;
    int time;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"the same day", kLastMinute + 59, {"剩余0次", "剩余1次", "剩余2次", "剩余3次"}},
      {"a minute later, past midnight at UTC+8", kMidnight, {"剩余10次", "剩余5次", "剩余5次", "剩余5次"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.time);
    EXPECT_TRUE(driver_.IsVisible(kGift));
    EXPECT_EQ(Labels(), c.labels);
  }
  EXPECT_EQ(S().adData.RefreshTime, kMidnight);
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->adData.AdTime1, 10);
  // Opening again that day changes nothing.
  S().adData.AdTime1 = 4;
  Open(kMidnight + 3600);
  EXPECT_EQ(Labels()[0], "剩余4次");
}

TEST_F(GiftWindowTest, EachDailyGiftPaysItsItemAndUsesOneOfTheDaysGifts) {
  struct Case {
    int gift;
    int item;
  };
  // Gift 2 draws its keepsake from the sixteen: index 3 is item 41.
  const Case cases[] = {{1, 68}, {2, 41}, {3, 87}, {4, 67}};
  Open(kMidnight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    engine::ScriptedRandom draws;
    draws.PushInt(3);
    engine::ScopedRandomOverride scripted(draws);
    const int before = Game().ItemCount(c.item);
    Click(AdPath(c.gift, "Btn"));
    EXPECT_EQ(Game().ItemCount(c.item), before + 1);
    EXPECT_EQ(Toasts().back(), "获得" + ItemManager::Instance().ItemNameWithColor(c.item) + " x 1");
    EXPECT_EQ(Labels()[static_cast<size_t>(c.gift - 1)], c.gift == 1 ? "剩余9次" : "剩余4次");
  }
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->adData, (AdData{kMidnight, 9, 4, 4, 4, false}));
}

TEST_F(GiftWindowTest, AUsedUpGiftSaysSoAndTheRewardChecksTheCounterAgain) {
  Open(kMidnight);
  S().adData.AdTime3 = 0;
  Click(AdPath(3, "Btn"));
  EXPECT_EQ(Toasts().back(), "今日已领取完毕");
  EXPECT_EQ(Game().ItemCount(87), 0);
  // A video that ends after the day's last gift was taken pays nothing.
  S().adData.AdTime4 = 0;
  Window()->GetAd(4);
  EXPECT_EQ(Toasts().back(), "今日已领取完毕");
  EXPECT_EQ(Game().ItemCount(67), 0);
  EXPECT_EQ(S().adData.AdTime4, 0);
}

// A VIP player skips the video but still uses one of the day's gifts.
TEST_F(GiftWindowTest, AVipPlayersGiftIsPaidAtOnceAndCounted) {
  Game().SetVip(true);
  Open(kMidnight);
  Click(AdPath(1, "Btn"));
  EXPECT_EQ(Game().ItemCount(68), 1);
  EXPECT_EQ(S().adData.AdTime1, 9);
}

TEST_F(GiftWindowTest, TheBuiltInCodePaysOncePerSavedGame) {
  S().jinqian = 100;
  Open(kMidnight);
  Redeem("  wuxia \t");
  EXPECT_TRUE(driver_.IsVisible(kRewards));
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"金钱 x500", "武学残页 x3", "精铁 x3", "练兵令一 x3"}));
  EXPECT_EQ(S().jinqian, 600);
  for (int item : {55, 59, 35}) EXPECT_EQ(Game().ItemCount(item), 3) << item;
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "600");
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->adData.Libao1);
  EXPECT_EQ(saved->jinqian, 600);
  // The code stays in the field for another try.
  EXPECT_EQ(driver_.Resolve(kField)->GetComponent<engine::InputField>()->text(), "  wuxia \t");

  S().jinqian = 7;  // a change the second try must not write
  Click("PromptLayer/GetItemWindow/Content/Btn");
  Click(kRedeem);
  EXPECT_EQ(Toasts().back(), "兑换码已使用");
  EXPECT_EQ(S().jinqian, 7);
  EXPECT_EQ(SavedOnDisk()->jinqian, 600);
}

TEST_F(GiftWindowTest, CodesThatGoNowhereAreRefusedBeforeAnyRequest) {
  struct Case {
    const char* typed;
    const char* openId;
    const char* toast;
  };
  const Case cases[] = {
      {"", "open-1", "请输入兑换码"},
      {" \t\u3000 ", "open-1", "请输入兑换码"},
      // Capitals are not the built-in code: it goes to the server, which needs the account.
      {"WUXIA", "", "账号信息获取失败"},
  };
  Open(kMidnight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Game().OpenId = c.openId;
    Redeem(c.typed);
    EXPECT_EQ(Toasts().back(), c.toast);
    EXPECT_FALSE(S().adData.Libao1);
  }
}

TEST(GiftCode, BlanksAroundACodeAreNotPartOfIt) {
  EXPECT_EQ(GiftWindow::TrimCode(" \t wuxia\r\n"), "wuxia");
  EXPECT_EQ(GiftWindow::TrimCode("\u3000XIAKE666\u3000 "), "XIAKE666");
  EXPECT_EQ(GiftWindow::TrimCode("wu xia"), "wu xia");
  EXPECT_EQ(GiftWindow::TrimCode(" \u3000 "), "");
}

TEST_F(GiftWindowTest, AServerGiftPaysEachEntryAndShowsMoneyAndItemsTogether) {
  S().jinqian = 10;
  S().propItems.clear();
  Open(kMidnight);
  Reply("200#1&0&500$2&55&3$1&0&20");
  EXPECT_EQ(S().jinqian, 530);
  EXPECT_EQ(Game().ItemCount(55), 3);
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"金钱 x520", "武学残页 x3"}));
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/JoinXiakeWindow"));
  EXPECT_EQ(SavedOnDisk()->jinqian, 530);
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "530");
}

TEST_F(GiftWindowTest, AVipEntryAloneShowsOnlyTheFixedMessage) {
  Open(kMidnight);
  Reply("200#0&0&0");
  EXPECT_TRUE(Game().IsVip());
  EXPECT_TRUE(driver_.IsVisible(kRewards));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/GetItemWindow/Content/Text"));
  EXPECT_TRUE(Rewards().empty());
}

TEST_F(GiftWindowTest, AHeroNamedTwiceJoinsOnceAndIsListedTwice) {
  Open(kMidnight);
  Reply("200#4&3&1$4&3&1$3&22&0");
  EXPECT_TRUE(Game().HaveXiake(3));
  EXPECT_EQ(S().roles.size(), 1u);
  EXPECT_TRUE(Game().HaveBudui(22));
  EXPECT_EQ(Joined(), (std::vector<std::string>{"燕南飞加入", "燕南飞加入", "弓手加入"}));
  EXPECT_FALSE(driver_.IsVisible(kRewards));
}

// Entries that cannot be meant are skipped one by one; the rest of the reply still pays.
TEST_F(GiftWindowTest, EntriesWithoutAnAmountOrWithAnUnknownIdAreSkipped) {
  const char* skipped[] = {"1&0&0",     "1&0&-5", "2&55&0",    "2&55&-1", "2&99999&3", "3&3&1",
                           "3&99999&1", "4&22&1", "4&99999&1", "9&55&3",  "-1&55&3"};
  Open(kMidnight);
  for (const char* entry : skipped) {
    SCOPED_TRACE(entry);
    GameManager::Instance().SetSave(SaveManager::Instance().CreateNewSave());
    const Save before = S();
    windows().GetItemWindowMg();
    driver_.Resolve(kRewards)->SetActive(false);
    Reply(std::string("200#") + entry + "$2&68&1");
    EXPECT_EQ(Game().ItemCount(68), 1);
    EXPECT_EQ(S().jinqian, before.jinqian);
    EXPECT_EQ(S().roles.size(), before.roles.size());
    EXPECT_EQ(S().buduis.size(), before.buduis.size());
    EXPECT_EQ(Game().ItemCount(55), 0);
    EXPECT_EQ(Rewards(), std::vector<std::string>{"挑战帖 x1"});
  }
}

// The server has used the code up when it answers: an entry that is not three numbers is logged and
// skipped, and the rest of the reply pays and is saved.
TEST_F(GiftWindowTest, AnEntryThatIsNotThreeNumbersIsLoggedAndTheRestPaid) {
  S().jinqian = 10;
  S().propItems.clear();
  Open(kMidnight);
  Reply("200#1&0&500$2&x&3$2&55&3$1&0&99999999999");
  EXPECT_EQ(S().jinqian, 510);
  EXPECT_EQ(Game().ItemCount(55), 3);
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"金钱 x500", "武学残页 x3"}));
  EXPECT_TRUE(LoggedContaining("gift code: skipped the entry \"2&x&3\""));
  EXPECT_TRUE(LoggedContaining("gift code: skipped the entry \"1&0&99999999999\""));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(SavedOnDisk()->jinqian, 510);
}

TEST_F(GiftWindowTest, ARefusalOrABrokenReplyIsShownAndPaysNothing) {
  struct Case {
    const char* reply;
    const char* toast;
  };
  const Case cases[] = {
      {"403#兑换码已使用", "兑换码已使用"},      {"404#兑换码无效#more", "兑换码无效"},
      {"Success", HttpUtils::kBadReplyText},     {"200", HttpUtils::kBadReplyText},
      {"abc#1&0&500", HttpUtils::kBadReplyText},
  };
  S().jinqian = 10;
  Open(kMidnight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Reply(c.reply);
    EXPECT_EQ(Toasts().back(), c.toast);
    EXPECT_EQ(S().jinqian, 10);
    EXPECT_FALSE(driver_.IsVisible(kRewards));
  }
  // A reply that is not text at all.
  HttpBody bytes;
  bytes.isText = false;
  bytes.bytes = {0xff, 0x00};
  Window()->GiftCallBack(std::nullopt, bytes);
  EXPECT_EQ(Toasts().back(), HttpUtils::kBadReplyText);
}

TEST_F(GiftWindowTest, ATransportFailureIsOnlyLogged) {
  Open(kMidnight);
  Window()->GiftCallBack(std::string("无法连接服务器，请检查网络后再试。"), std::nullopt);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(LoggedContaining("gift code: 无法连接服务器"));
}

}  // namespace
