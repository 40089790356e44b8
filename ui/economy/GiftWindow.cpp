#include "ui/economy/GiftWindow.h"

#include <algorithm>
#include <memory>

#include "data/ItemManager.h"
#include "data/JoinData.h"
#include "data/RoleManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/Param.h"
#include "foundation/ServerReplies.h"
#include "foundation/ToponManager.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "player/GiftData.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

namespace {

// What a server gift pays into the game, gathered to be shown afterwards.
struct GiftHaul {
  int64_t jinqian = 0;
  std::vector<std::shared_ptr<Item>> items;
  std::vector<JoinData> joins;
};

std::shared_ptr<Item> NewestEquipItem() {
  const std::vector<std::shared_ptr<Item>> pieces = GameManager::Instance().GetItems(ItemType::装备);
  return pieces.empty() ? nullptr : pieces.back();
}

// Entries that could not be meant (an amount of nothing, an id no table knows) are skipped.
void ApplyGift(const GiftData& gift, GiftHaul& haul) {
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  const RoleManager& roles = RoleManager::Instance();
  switch (gift.GiftType) {
    case GiftType::权益:
      game.SetVip(true);
      return WindowManager::Instance().GetItemWindowMg();
    case GiftType::金钱:
      if (gift.GiftCount <= 0) return;
      game.AddJinqian(gift.GiftCount);
      haul.jinqian += gift.GiftCount;
      return;
    case GiftType::物品:
      if (gift.GiftCount <= 0 || !items.HasItem(gift.GiftId)) return;
      game.AddItem(gift.GiftId, gift.GiftCount);
      // A piece of equipment is made at random: the card shows the one the bag got.
      if (items.GetItemType(gift.GiftId) == ItemType::装备) {
        if (std::shared_ptr<Item> piece = NewestEquipItem()) haul.items.push_back(piece);
      } else if (std::unique_ptr<Item> card = items.CreateItem(gift.GiftId, gift.GiftCount)) {
        haul.items.push_back(std::move(card));
      }
      return;
    case GiftType::部队:
      if (!roles.RoleData(gift.GiftId) || roles.IsXiake(gift.GiftId)) return;
      game.AddBudui(gift.GiftId);
      haul.joins.push_back({RoleType::部队, gift.GiftId});
      return;
    case GiftType::侠客:
      if (!roles.IsXiake(gift.GiftId)) return;
      game.AddXiake(gift.GiftId);
      haul.joins.push_back({RoleType::侠客, gift.GiftId});
      return;
  }
}

}  // namespace

const std::vector<std::string>& GiftWindow::Codes() {
  static const std::vector<std::string> codes{"wuxia"};
  return codes;
}

void GiftWindow::Init() {
  _inputField = FindChild<engine::InputField>("Content/Duihuan/InputField");
  BindButton("Content/Duihuan/InputField/AddBtn", [this] { DuihuanBtn(); });
  for (int n = 1; n <= GiftCount; ++n) {
    const std::string item = "Content/Ad/AdItem" + std::to_string(n) + "/Btn";
    _adTexts[static_cast<size_t>(n - 1)] = FindChild<engine::Text>(item + "/Text");
    BindButton(item, [this, n] { AdBtn(n); });
  }
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  Hide();
}

// A new calendar day at UTC+8 gives the day's gifts again.
void GiftWindow::Show(int time) {
  GameManager& game = GameManager::Instance();
  if (const ::Save* save = game.Save();
      save && UnityUtils::TimeToDateInt(save->adData.RefreshTime) < UnityUtils::TimeToDateInt(time)) {
    game.RefreshAdTime(time);
    game.RefreshAd();
  }
  Refresh();
  SetVisible(true);
}

void GiftWindow::Refresh() {
  if (_inputField) _inputField->SetText("");
  for (int n = 1; n <= GiftCount; ++n) {
    const int32_t* left = AdTime(n);
    if (const auto& text = _adTexts[static_cast<size_t>(n - 1)])
      text->SetText("剩余" + std::to_string(left ? *left : 0) + "次");
  }
}

void GiftWindow::Hide() {
  SetVisible(false);
}

int32_t* GiftWindow::AdTime(int n) const {
  ::Save* save = GameManager::Instance().Save();
  if (!save) return nullptr;
  switch (n) {
    case 1:
      return &save->adData.AdTime1;
    case 2:
      return &save->adData.AdTime2;
    case 3:
      return &save->adData.AdTime3;
    case 4:
      return &save->adData.AdTime4;
    default:
      return nullptr;
  }
}

// The challenge ticket, a keepsake drawn now, the first merge material, the guard stone.
int GiftWindow::AdItemId(int n) const {
  switch (n) {
    case 1:
      return ItemManager::Instance().TiaozhanItemId();
    case 2:
      return GetRandomXinwu();
    case 3:
      return 87;
    case 4:
      return 67;
    default:
      return 0;
  }
}

int GiftWindow::GetRandomXinwu() {
  return XinwuIds[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(XinwuIds.size())))];
}

void GiftWindow::AdBtn(int n) {
  const int32_t* left = AdTime(n);
  if (!left || *left <= 0) return WindowManager::Instance().Prompt("今日已领取完毕");
  ToponManager::Instance().ShowRewardAD([self = engine::RefTo(this), n] {
    if (self) self->GetAd(n);
  });
}

void GiftWindow::GetAd(int n) {
  int32_t* left = AdTime(n);
  if (!left || *left <= 0) return WindowManager::Instance().Prompt("今日已领取完毕");
  const int itemId = AdItemId(n);
  WindowManager::Instance().Prompt("获得" + ItemManager::Instance().ItemNameWithColor(itemId) + " x 1");
  GameManager& game = GameManager::Instance();
  game.AddItem(itemId, 1);
  game.RemoveAdTime(n);
  Refresh();
  SaveGameOrTell();
}

// ASCII blanks and the ideographic space a Chinese input method types.
std::string GiftWindow::TrimCode(std::string_view text) {
  constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\n", "\v", "\f", "\u3000"};
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return std::string(text);
}

void GiftWindow::DuihuanBtn() {
  WindowManager& windows = WindowManager::Instance();
  const std::string code = TrimCode(_inputField ? _inputField->text() : std::string());
  if (code.empty()) return windows.Error("请输入兑换码");
  const std::vector<std::string>& codes = Codes();
  if (auto found = std::find(codes.begin(), codes.end(), code); found != codes.end())
    return RedeemBuiltIn(static_cast<size_t>(found - codes.begin()));
  const std::string& openId = GameManager::Instance().OpenId;
  if (openId.empty()) return windows.Error("账号信息获取失败");
  // The code travels only as a form field, encoded by the form post.
  HttpUtils::Post(
      Param::domain() + "/Tavrin/Code", {{"open_id", openId}, {"code", code}},
      HttpUtils::WhileAlive(engine::RefTo(this), [this](const HttpError& err, const HttpReply& body) {
        GiftCallBack(err, body);
      }));
}

// GetLiBao tells the player when the gift was claimed already.
void GiftWindow::RedeemBuiltIn(size_t position) {
  GameManager& game = GameManager::Instance();
  if (!game.GetLiBao(static_cast<int>(position) + 1)) return;
  const ItemManager& items = ItemManager::Instance();
  std::vector<std::shared_ptr<Item>> cards;
  for (int itemId : LiBaoItemIds) {
    if (std::unique_ptr<Item> card = items.CreateItem(itemId, LiBaoItemCount))
      cards.push_back(std::move(card));
  }
  WindowManager::Instance().GetItemWindow(cards, LiBaoJinqian);
  for (int itemId : LiBaoItemIds) game.AddItem(itemId, LiBaoItemCount);
  game.AddJinqian(LiBaoJinqian);
  SaveGameOrTell();
  WindowManager::Instance().MainRefresh();
}

void GiftWindow::GiftCallBack(const HttpError& err, const HttpReply& body) {
  if (err) return engine::LogWarning("gift code: " + *err);
  WindowManager& windows = WindowManager::Instance();
  const std::optional<GiftCodeReply> reply =
      body && body->isText ? ReadGiftCodeReply(body->text) : std::nullopt;
  if (!reply) {
    engine::LogWarning("gift code: the server's reply is not one");
    return windows.Error(HttpUtils::kBadReplyText);
  }
  if (reply->status != 200) return windows.Error(reply->content);
  engine::Log(reply->content);
  // The code is used up on the server already: what can be read is paid, the rest only logged.
  for (const std::string& entry : reply->skipped)
    engine::LogWarning("gift code: skipped the entry \"" + entry + "\", which is not three whole numbers");
  GiftHaul haul;
  for (const GiftReplyEntry& entry : reply->gifts)
    ApplyGift({static_cast<GiftType>(entry.type), entry.id, entry.count}, haul);
  if (haul.jinqian > 0 || !haul.items.empty())
    windows.GetItemWindow(haul.items, static_cast<int>(std::min<int64_t>(haul.jinqian, Param::Infinity)));
  if (!haul.joins.empty()) windows.JoinXiakeWindow(haul.joins);
  SaveGameOrTell();
  windows.MainRefresh();
}
