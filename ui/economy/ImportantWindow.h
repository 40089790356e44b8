#pragma once

#include <any>
#include <array>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/EventListener.h"
#include "ui/economy/ImportantLevelUpWindow.h"

// Base upgrades: the base's strength and the troops' bonuses per level, and a button for each of
// the eight tracks, marked while it cannot be raised. A button opens the track's next level.
class ImportantWindow : public UiComponent {
 public:
  static constexpr int TrackCount = 8;

  void Init();
  void Show();
  void Hide();
  void Refresh();
  void ShowImportantLevelUpWindow(ImportantLevelType importantLevelType, int level);
  void ImportantLevelUpClick(std::string_view eventName, const std::any& udata);

  // A troop bonus as the summary writes it: up to seven significant digits, no trailing zeros.
  static std::string GeneralNumber(float value);

 private:
  std::string SummaryText() const;
  std::string BonusText() const;

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text> _text2;
  std::array<engine::Ref<engine::GameObject>, TrackCount> _lockIcons;
  engine::Ref<ImportantLevelUpWindow> _importantLevelUpWindow;
  EventListener _levelUpListener;
};
