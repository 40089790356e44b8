#include "ui/base/MainWindow.h"

#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "foundation/ServerReply.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"

namespace {

WindowManager& Windows() {
  return WindowManager::Instance();
}

int LastCleared(const ::Save& save) {
  return save.overLevels.empty() ? 0 : save.overLevels.back();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void MainWindow::Init() {
  _scrollView = FindChild<engine::RectTransform>("Main/ScrollView");
  _messagePointObject = FindChild("Main/BtnBox/Message/Point");
  _leftObject = FindChild("Main/MainBg/LeftArrow");
  _rightObject = FindChild("Main/MainBg/RightArrow");
  _selectLevelObject = FindChild("Main/SelectLevelClick");
  _battleClick = FindChild<engine::RectTransform>("Main/BattleClick");
  if (_battleClick) _battleClickX = _battleClick->anchoredPosition().x;
  _jinqianText = FindChild<engine::Text>("Header/Jinqian/Text");
  _xiakeText = FindChild<engine::Text>("Header/Xiake");
  _buduiText = FindChild<engine::Text>("Header/Budui");
  _levelName = FindChild<engine::Text>("Main/MainBg/LevelName");
  BindButtons();
  InitSubWindows();
  _messageListener.Listen(EventText::RefreshMessagePoint, engine::RefTo(this),
                          &MainWindow::RefreshMessagePoint);
  Hide();
}

void MainWindow::BindButtons() {
  BindButton("Main/BtnBox/Gift", [this] { Gift(); });
  BindButton("Main/BtnBox/Message", [this] { Message(); });
  BindButton("Main/BtnBox/Join", [this] { Join(); });
  BindButton("Main/BtnBox/Save", [this] { Save(); });
  BindButton("Main/BtnBox/Setting", [this] { SettingWindow(); });
  BindButton("Main/BattleClick", [this] { BattleClick(); });
  BindButton("Main/SelectLevelClick", [this] { SelectLevelClick(); });
  BindButton("Main/MainBg/LeftArrow", [this] { LeftArrow(); });
  BindButton("Main/MainBg/RightArrow", [this] { RightArrow(); });
  BindButton("Main/ScrollView/Viewport/Content/Zhujian", [this] { Zhujian(); });
  BindButton("Main/ScrollView/Viewport/Content/Kuojian", [this] { Kuojian(); });
  BindButton("Main/ScrollView/Viewport/Content/Xunlian", [this] { Xunlian(); });
  BindButton("Main/ScrollView/Viewport/Content/Jianghu", [this] { Jianghu(); });
  BindButton("Main/ScrollView/Viewport/Content/Xunfang", [this] { Xunfang(); });
  BindButton("Main/ScrollView/Viewport/Content/Duihuan", [this] { Duihuan(); });
  BindButton("Main/ScrollView/Viewport/Content/Shenmi", [this] { ShenmiShangren(); });
  BindButton("BarBox/Xiake", [this] { Xiake(); });
  BindButton("BarBox/Equip", [this] { Equip(); });
  BindButton("BarBox/Item", [this] { Item(); });
  BindButton("BarBox/Zhenrong", [this] { Zhenrong(); });
  BindButton("Main/MainBg/Jidi", [this] { Jidi(); });
}

void MainWindow::InitSubWindows() {
  _joinWindow = FindChild<JoinWindow>("Windows/JoinWindow");
  _saveWindow = FindChild<SaveWindow>("Windows/SaveWindow");
  _selectLevelWindow = FindChild<SelectLevelWindow>("Windows/SelectLevelWindow");
  _giftWindow = FindChild<GiftWindow>("Windows/GiftWindow");
  if (_joinWindow) {
    _joinWindow->Init();
    AdoptMissingChildren(*_joinWindow);
  }
  if (_saveWindow) {
    _saveWindow->Init();
    AdoptMissingChildren(*_saveWindow);
  }
  if (_selectLevelWindow) {
    _selectLevelWindow->Init();
    AdoptMissingChildren(*_selectLevelWindow);
  }
  if (_giftWindow) {
    _giftWindow->Init();
    AdoptMissingChildren(*_giftWindow);
  }
}

void MainWindow::Show() {
  const float height =
      1080.0f / static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height()) -
      ScrollTopAndBottom;
  if (_scrollView) _scrollView->SetSize({ScrollWidth, height});
  Refresh();
  RefreshMessagePoint();
  SetVisible(true);
}

void MainWindow::Refresh() {
  const ::Save* save = GameManager::Instance().Save();
  if (!save) return;
  const int last = LastCleared(*save);
  if (_xiakeText) _xiakeText->SetText("侠客：" + std::to_string(save->roles.size() + 1));
  if (_buduiText) _buduiText->SetText("部队：" + std::to_string(save->buduis.size()));
  if (_jinqianText) _jinqianText->SetText(std::to_string(save->jinqian));
  if (_levelName) _levelName->SetText("敌人进攻\n第 " + std::to_string(save->level) + " 波");
  const bool pastFirstWave = save->level > 1;
  SetShown(_leftObject, pastFirstWave);
  SetShown(_selectLevelObject, pastFirstWave);
  // Alone, the battle button stands in the middle.
  if (_battleClick)
    _battleClick->SetAnchoredPosition(
        {pastFirstWave ? _battleClickX : 0, _battleClick->anchoredPosition().y});
  SetShown(_rightObject, LevelManager::Instance().IsTheEnd(save->level) || save->level < last + 1);
}

void MainWindow::RefreshMessagePoint() {
  const ::Save* save = GameManager::Instance().Save();
  SetShown(_messagePointObject, save && !save->messages.empty());
}

void MainWindow::RefreshMessagePoint(std::string_view, const std::any&) {
  RefreshMessagePoint();
}

void MainWindow::Hide() {
  SetVisible(false);
}

void MainWindow::Gift() {
  if (_giftRequested) return;
  _giftRequested = true;
  HttpUtils::Post(
      Param::domain() + "/Common/Time", {},
      HttpUtils::WhileAlive(engine::RefTo(this), [this](const HttpError& err, const HttpReply& body) {
        GiftWindowShow(err, body);
      }));
}

// Without the server's clock the daily gifts cannot be counted, so the window stays closed.
void MainWindow::GiftWindowShow(const HttpError& err, const HttpReply& body) {
  _giftRequested = false;
  if (err) return engine::LogWarning("gift window: no server time: " + *err);
  const std::optional<int> time = body && body->isText ? ParseReplyInt(body->text) : std::nullopt;
  if (!time) return engine::LogWarning("gift window: the server's time is not an integer");
  if (_giftWindow) _giftWindow->Show(*time);
}

void MainWindow::Message() {
  Windows().MessageWindowShow();
}

void MainWindow::Join() {
  if (_joinWindow) _joinWindow->Show();
}

void MainWindow::Save() {
  if (_saveWindow) _saveWindow->Show();
}

void MainWindow::SettingWindow() {
  Windows().ShowSettingWindow(false);
}

void MainWindow::BattleClick() {
  if (const ::Save* save = GameManager::Instance().Save())
    Windows().LevelWindowShow(save->level, LevelItemType::关卡);
}

void MainWindow::SelectLevelClick() {
  if (_selectLevelWindow) _selectLevelWindow->Show();
}

void MainWindow::LeftArrow() {
  GameManager::Instance().PreLevel();
  Refresh();
}

void MainWindow::RightArrow() {
  const ::Save* save = GameManager::Instance().Save();
  if (!save) return;
  if (LevelManager::Instance().IsTheEnd(save->level)) return Windows().Prompt("当前版本已达到最高关卡");
  GameManager::Instance().NextLevel();
  Refresh();
}

void MainWindow::Zhujian() {
  Windows().DuanzaoWindow();
}

void MainWindow::Kuojian() {
  if (GameManager::Instance().BuildIds().empty()) return Windows().Prompt("尚无可扩建选项");
  Windows().KuojianWindow();
}

void MainWindow::Xunlian() {
  const ::Save* save = GameManager::Instance().Save();
  if (!save || save->buduis.empty()) return Windows().Prompt("尚无可训练部队");
  Windows().XunlianWindow();
}

void MainWindow::Jianghu() {
  if (JianghuManager::Instance().JianghuIds().empty()) return Windows().Prompt("尚无解锁区域");
  Windows().JianghuWindow();
}

void MainWindow::Xunfang() {
  if (GameManager::Instance().XunfaDuihuanIds().empty()) return Windows().Prompt("尚无可招募侠客或部队");
  Windows().XunfangWindowShow();
}

void MainWindow::Duihuan() {
  if (GameManager::Instance().DuihuanIds(DuihuanType::物品).empty())
    return Windows().Prompt("尚无可兑换物品");
  Windows().DuihuanWindowShow(DuihuanType::物品);
}

void MainWindow::ShenmiShangren() {
  if (GameManager::Instance().DuihuanIds(DuihuanType::秘籍).empty())
    return Windows().Prompt("尚无可兑换秘籍");
  Windows().DuihuanWindowShow(DuihuanType::秘籍);
}

void MainWindow::Xiake() {
  Windows().XiakeWindow();
}

void MainWindow::Equip() {
  Windows().EquipListWindow();
}

void MainWindow::Item() {
  Windows().ItemWindow();
}

void MainWindow::Zhenrong() {
  Windows().ZhenrongWindow();
}

void MainWindow::Jidi() {
  Windows().ImportantWindowShow();
}
