#include "ui/economy/AutoSellWindow.h"

#include <string>

#include "ui/common/SaveFeedback.h"

namespace {

constexpr bool Setting::*kLevelFields[] = {&Setting::autoSellLevel0, &Setting::autoSellLevel1,
                                           &Setting::autoSellLevel2, &Setting::autoSellLevel3,
                                           &Setting::autoSellLevel4, &Setting::autoSellLevel5};

}  // namespace

void AutoSellWindow::Init() {
  for (size_t i = 0; i < std::size(kLevelFields); ++i)
    _switches.Add(FindChild<engine::Toggle>("Content/Content2/Level" + std::to_string(i)), kLevelFields[i]);
  BindButton("Image", [this] { Close(); });
  BindButton("Content/Btn", [this] { Close(); });
  Hide();
}

void AutoSellWindow::Show() {
  _switches.ShowFromSetting();
  SetVisible(true);
}

void AutoSellWindow::Hide() {
  SetVisible(false);
}

void AutoSellWindow::Close() {
  SaveGameOrTell();
  Hide();
}
