/*
 * Shows the base's current figures, the troops' accumulated bonuses and eight upgrade buttons.
 * Init binds the buttons once, and Show redraws from GameManager before the window becomes
 * visible. A tap goes to ShowImportantLevelUpWindow, which either prompts why the track cannot be
 * raised or opens the child upgrade window. The ImportantLevelUpClick event then leads back here
 * and redraws this window and the main one. Levels are not stored here but read from GameManager
 * at each draw, so Refresh must run after a level changes.
 */
#include "ui/economy/ImportantWindow.h"

#include <charconv>
#include <string>

#include "data/ImportantManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"

namespace {

// Ties a track to the path of its button. The lock icon has no path of its own: Init looks for
// LockIcon beneath the button.
struct Track {
  ImportantLevelType type;
  const char* button;
};

// In ImportantLevelType order.
constexpr Track kTracks[ImportantWindow::TrackCount] = {
    {ImportantLevelType::基地生命, "Content/BtnBox1/HpBtn"},
    {ImportantLevelType::基地防御, "Content/BtnBox1/DefBtn"},
    {ImportantLevelType::训练等级, "Content/BtnBox1/XunlianBtn"},
    {ImportantLevelType::部队数量, "Content/BtnBox1/BuduiCountBtn"},
    {ImportantLevelType::部队生命, "Content/BtnBox2/BuduiHpBtn"},
    {ImportantLevelType::部队攻击, "Content/BtnBox2/BuduiAtkBtn"},
    {ImportantLevelType::部队防御, "Content/BtnBox2/BuduiDefBtn"},
    {ImportantLevelType::部队攻速, "Content/BtnBox2/BuduiAtkSpeedBtn"},
};

// Takes the track's current level and formats the total that ImportantManager accumulates for it.
std::string Accumulated(ImportantLevelType type) {
  const int level = GameManager::Instance().ImportantLevel(type);
  return ImportantWindow::GeneralNumber(ImportantManager::Instance().AccumulateValue(type, level));
}

}  // namespace

void ImportantWindow::Init() {
  _text = FindChild<engine::Text>("Content/Content/Text");
  _text2 = FindChild<engine::Text>("Content/Content/Text2");
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    const Track& track = kTracks[i];
    // Icon i belongs to row i of kTracks, and Refresh relies on the same index to pair them again.
    _lockIcons[i] = FindChild(std::string(track.button) + "/LockIcon");
    // The type is copied into the handler, but the level is read at the tap, so a button bound
    // once stays right after upgrades.
    BindButton(track.button, [this, type = track.type] {
      ShowImportantLevelUpWindow(type, GameManager::Instance().ImportantLevel(type));
    });
  }
  _importantLevelUpWindow = FindChild<ImportantLevelUpWindow>("ImportantLevelUpWindow");
  if (_importantLevelUpWindow) {
    _importantLevelUpWindow->Init();
    AdoptMissingChildren(*_importantLevelUpWindow);
  }
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  _levelUpListener.Listen(EventText::ImportantLevelUpClick, engine::RefTo(this),
                          &ImportantWindow::ImportantLevelUpClick);
  Hide();
}

void ImportantWindow::Show() {
  Refresh();
  SetVisible(true);
}

void ImportantWindow::Hide() {
  SetVisible(false);
}

std::string ImportantWindow::GeneralNumber(float value) {
  char buffer[32];
  // With seven significant digits 1.2345678 becomes 1.234568, and 12345678 switches to exponent
  // form, 1.234568e+07. The longest float in this format needs 13 characters, so the buffer cannot
  // run out. to_chars writes no terminating zero, which is why the string ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

std::string ImportantWindow::SummaryText() const {
  const GameManager& game = GameManager::Instance();
  return "当前血量：" + std::to_string(game.ImportantHp()) + "\n当前防御：" +
         std::to_string(game.ImportantDef()) + "\n训练等级：" + std::to_string(game.XunlianLevel()) +
         "\n部队人数：" + std::to_string(game.BuduiCount());
}

std::string ImportantWindow::BonusText() const {
  return "单位血量：+ " + Accumulated(ImportantLevelType::部队生命) + "/级\n单位攻击：+ " +
         Accumulated(ImportantLevelType::部队攻击) + "/级\n单位防御：+ " +
         Accumulated(ImportantLevelType::部队防御) + "/级\n单位攻速：+ " +
         Accumulated(ImportantLevelType::部队攻速) + "%/级";
}

void ImportantWindow::Refresh() {
  if (_text) _text->SetText(SummaryText());
  if (_text2) _text2->SetText(BonusText());
  const GameManager& game = GameManager::Instance();
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    const ImportantLevelType type = kTracks[i].type;
    // The icon shows in every state other than 可升级, so a track at its limit is marked just like
    // one that is still locked.
    if (_lockIcons[i])
      _lockIcons[i]->SetActive(game.AbleImportantLevelUp(type, game.ImportantLevel(type)) !=
                               ImportantState::可升级);
  }
}

void ImportantWindow::ShowImportantLevelUpWindow(ImportantLevelType importantLevelType, int level) {
  WindowManager& windows = WindowManager::Instance();
  switch (GameManager::Instance().AbleImportantLevelUp(importantLevelType, level)) {
    case ImportantState::已达上限:
      return windows.Prompt("提升已达上限");
    case ImportantState::未解锁: {
      // The unlock condition is stored with the level to be reached, hence level + 1: at level 3
      // the prompt quotes UnlockLevel of level 4. Without such a row the prompt names wave 0.
      const ::ImportantData* next = ImportantManager::Instance().ImportantData(importantLevelType, level + 1);
      return windows.Prompt("成功防守第" + std::to_string(next ? next->UnlockLevel : 0) + "波敌人进攻后解锁");
    }
    case ImportantState::可升级:
      if (_importantLevelUpWindow) _importantLevelUpWindow->Show(importantLevelType, level);
      return;
  }
}

void ImportantWindow::ImportantLevelUpClick(std::string_view, const std::any&) {
  Refresh();
  WindowManager::Instance().MainRefresh();
}
