/*
 * Keeps one selected hero in _role and redraws the whole window from it. Opening, the arrows and a
 * tap in the grid only change _role or the panel type and then call Refresh, which reads names and
 * looks from the role table and computes attributes anew, so no displayed value is cached here.
 * Changes to a hero go the other way: they are written to the Role object first and then drawn by
 * Refresh. Rewards arrive after a delay, so their callbacks carry the hero they were asked for and
 * check that it is still owned before changing it.
 */
#include "ui/heroes/XiakeWindow.h"

#include <span>
#include <string>
#include <vector>

#include "data/BattleManager.h"
#include "data/ExperienceManager.h"
#include "data/MenpaiManager.h"
#include "data/RoleManager.h"
#include "data/TalentManager.h"
#include "foundation/EventText.h"
#include "foundation/TimerMgr.h"
#include "foundation/ToponManager.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/heroes/HeroTexts.h"

namespace {

constexpr const char* kPlayerTalentDesc =
    "可以装备所有类型的武器,可以学习所有类型的武功,自身武学可以通过秘籍替换。";

// This helper and SetText skip parts that were not found, so a layout lacking one of them loses
// that part while the rest of the window is still filled.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// Ids below 1 mean no talent: 0 gives "天赋:无" and the talent table is not asked.
std::string TalentLabel(int talentId) {
  return "天赋:" + (talentId >= 1 ? TalentManager::Instance().TalentName(talentId) : std::string("无"));
}

// Talent from the hero's table row, used for heroes other than the player, whose talent is held in
// the save object instead. A role without a row counts as having none (0).
int RowTalentId(int roleId) {
  const RoleData* row = RoleManager::Instance().RoleData(roleId);
  return row ? row->talentId : 0;
}

void ShowDialog(const std::string& text) {
  WindowManager::Instance().Dialog(text, DialogType::Normal, engine::TextAnchor::MiddleCenter);
}

// Puts line breaks between the entries only, so {"a", "b"} becomes "a\nb" with no break at the
// end.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

// The heroes still owned by the player; a role that left the save (a cloud copy loaded) is not.
bool IsOwned(const std::shared_ptr<Role>& role) {
  if (!role) return false;
  // The sort type is irrelevant to a membership test. Objects are compared, not role ids, so a
  // hero with the same id that belongs to a newly loaded save does not match the one held by an
  // old callback.
  for (const std::shared_ptr<Role>& owned : GameManager::Instance().RoleList(EquipWindowSortType::默认排序)) {
    if (owned == role) return true;
  }
  return false;
}

}  // namespace

void XiakeWindow::Init() {
  _role = nullptr;
  FindParts();
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  for (const engine::Ref<SkillItem>& slot : _skillItems) {
    if (slot) slot->Init();
  }
  // The grid's parent is one of the parts looked up by FindParts, so this has to come after that
  // call.
  _xiakeItems.SetParent(_content);
  CheckTemplate(_xiakeItems.templatePath());
  BindButtons();
  _clickListener.Listen(EventText::XiakeWindowItemClick, engine::RefTo(this),
                        &XiakeWindow::XiakeWindowItemClick);
  Hide();
}

void XiakeWindow::FindParts() {
  _atkTypeUI = FindChild<AtkTypeUI>("Content/Xiake/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/Xiake/GenderType");
  _xiangqinGameObject = FindChild("Content/XiakeList/Attr");
  _liebiaoGameObject = FindChild("Content/XiakeList/ScrollView");
  _roleName = FindChild<engine::Text>("Content/Title/Text");
  _menpaiName = FindChild<engine::Text>("Content/Xiake/Menpai/Text");
  _adBtn = FindChild("Content/Xiake/AdBtn");
  _text1 = FindChild<engine::Text>("Content/XiakeList/Attr/Text1");
  _text2 = FindChild<engine::Text>("Content/XiakeList/Attr/Text2");
  _liliangText = FindChild<engine::Text>("Content/Xiake/Point/Liliang/Text");
  _tipoText = FindChild<engine::Text>("Content/Xiake/Point/Tipo/Text");
  _minjieText = FindChild<engine::Text>("Content/Xiake/Point/Minjie/Text");
  _liliangAddGameObject = FindChild("Content/Xiake/Point/Liliang/AddBtn");
  _tipoAddGameObject = FindChild("Content/Xiake/Point/Tipo/AddBtn");
  _minjieAddGameObject = FindChild("Content/Xiake/Point/Minjie/AddBtn");
  _levelText = FindChild<engine::Text>("Content/Xiake/Level/LevelText");
  _pointText = FindChild<engine::Text>("Content/Xiake/PointText");
  _expText = FindChild<engine::Text>("Content/Xiake/Level/Experience/Text");
  _moreText = FindChild<engine::Text>("Content/Xiake/MoreBtn/Text");
  _talentText1 = FindChild<engine::Text>("Content/Talent/Text");
  _talentText2 = FindChild<engine::Text>("Content/Talent2/Text");
  _talent2 = FindChild("Content/Talent2");
  _xiakeImage = FindChild<engine::Image>("Content/Xiake/XiakeImage");
  _barValue = FindChild<engine::Image>("Content/Xiake/Level/Experience/BarValue");
  for (size_t i = 0; i < _skillItems.size(); ++i)
    _skillItems[i] = FindChild<SkillItem>("Content/Xiake/Skill/SkillItem" + std::to_string(i + 1));
  _leftArrow = FindChild("Content/Xiake/LeftArrow");
  _rightArrow = FindChild("Content/Xiake/RightArrow");
  _content = FindChild("Content/XiakeList/ScrollView/Viewport/Content");
}

void XiakeWindow::BindButtons() {
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  BindButton("Content/Xiake/MoreBtn", [this] { MoreBtn(); });
  BindButton("Content/Xiake/Point/Liliang/AddBtn", [this] { LiliangAddBtn(); });
  BindButton("Content/Xiake/Point/Tipo/AddBtn", [this] { TipoAddBtn(); });
  BindButton("Content/Xiake/Point/Minjie/AddBtn", [this] { MinjieAddBtn(); });
  BindButton("Content/Xiake/Point/Liliang", [this] { LiliangShow(); });
  BindButton("Content/Xiake/Point/Tipo", [this] { TipoShow(); });
  BindButton("Content/Xiake/Point/Minjie", [this] { MinjieShow(); });
  BindButton("Content/Xiake/PointAd", [this] { PointAd(); });
  BindButton("Content/Talent", [this] { Talent(); });
  BindButton("Content/Talent2", [this] { Talent2(); });
  BindButton("Content/Xiake/AdBtn", [this] { AdBtn(); });
  BindButton("Content/Xiake/LeftArrow", [this] { LeftArrow(); });
  BindButton("Content/Xiake/RightArrow", [this] { RightArrow(); });
}

void XiakeWindow::Show() {
  const GameManager& game = GameManager::Instance();
  const ::Save* save = game.Save();
  // Without a save the list falls back to the default order. The first hero of the sorted list
  // becomes the selected one, so the opening hero depends on the player's sort setting.
  const std::vector<std::shared_ptr<Role>> list =
      game.RoleList(save ? save->setting.equipWindowSortType : EquipWindowSortType::默认排序);
  ShowGrid(list);
  _role = list.empty() ? nullptr : list.front();
  // Set before Refresh, which reads it to choose the lower panel; each opening therefore starts on
  // the attribute sheet, whatever was open last time.
  _xiakeWindowType = XiakeWindowType::详情;
  const bool browsable = game.RoleList(EquipWindowSortType::默认排序).size() > 1;
  SetShown(_leftArrow, browsable);
  SetShown(_rightArrow, browsable);
  Refresh();
  SetVisible(true);
}

void XiakeWindow::ShowGrid(const std::vector<std::shared_ptr<Role>>& list) {
  // The loop below is bounded by the cells as well as the heroes, so having fewer cells than
  // requested leaves heroes out instead of reading past the end.
  _xiakeItems.Prepare(list.size());
  for (size_t i = 0; i < list.size() && i < _xiakeItems.size(); ++i)
    _xiakeItems[i]->Show(list[i], XiakeItemClickType::XiakeWindow);
}

void XiakeWindow::Hide() {
  SetVisible(false);
}

void XiakeWindow::Refresh() {
  // Without a hero nothing is redrawn and the parts keep their former contents. The helpers called
  // from here use _role without testing it, so they rely on this check.
  if (!_role) return;
  const RoleManager& roles = RoleManager::Instance();
  const int roleId = _role->roleId;
  SetText(_roleName, roles.RoleName(roleId));
  SetText(_menpaiName, MenpaiManager::Instance().MenpaiName(roles.MenpaiId(roleId)));
  // Computed once and passed on, so the three main attributes and the sheet below them come from
  // the same set of values.
  const RoleAttr attr = HeroManager::RoleAttr(*_role);
  RefreshPoints(attr);
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(roleId));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(roleId));
  // Only the player's talent can be re-rolled, so the video button depends on the role's dynamic
  // type, the same test that AdBtn makes before it starts a video.
  SetShown(_adBtn, dynamic_cast<const Player*>(_role.get()) != nullptr);
  RefreshExperience();
  if (_xiakeImage) {
    _xiakeImage->SetSprite(roles.RoleSprite(roleId));
    // Comes after the sprite is set, because the size is taken from the current sprite and
    // portraits may differ in size.
    _xiakeImage->SetNativeSize();
  }
  RefreshTalents();
  HeroSkillSlots::Show(_skillItems, *_role);
  RefreshPanel(attr);
}

void XiakeWindow::RefreshPoints(const RoleAttr& attr) {
  // Shown values are the computed attribute plus the growth part: 12 Liliang with a strength
  // growth of 3 reads 15. Both terms are needed, as attr is displayed without the growth here.
  const RoleGrowth growth = HeroManager::HeroAttr(*_role);
  SetText(_liliangText, std::to_string(attr.Liliang + growth.strength));
  SetText(_tipoText, std::to_string(attr.Tipo + growth.constitution));
  SetText(_minjieText, std::to_string(attr.Shenfa + growth.agility));
  const bool hasPoints = _role->point > 0;
  SetShown(_liliangAddGameObject, hasPoints);
  SetShown(_tipoAddGameObject, hasPoints);
  SetShown(_minjieAddGameObject, hasPoints);
  SetText(_pointText, "潜能点：" + std::to_string(_role->point));
  SetText(_levelText, "等级：" + std::to_string(_role->roleLevel));
}

void XiakeWindow::RefreshExperience() {
  const ExperienceManager& experience = ExperienceManager::Instance();
  // Below the maximum level the bar shows progress towards the next one: 30 of 120 gives the text
  // "30/120" and a fill of 0.25. At the maximum there is no next requirement, so the bar is full
  // and the numbers are dashes.
  if (_role->roleLevel < experience.MaxLevel()) {
    const int need = experience.ExperienceValue(_role->roleLevel);
    SetText(_expText, std::to_string(_role->experience) + "/" + std::to_string(need));
    // The cast keeps the division from being done in integers, which would give 0 for any partial
    // progress; a requirement of 0 or less gives an empty bar instead of a division by zero.
    if (_barValue) _barValue->SetFillAmount(need > 0 ? static_cast<float>(_role->experience) / need : 0);
  } else {
    SetText(_expText, " - / -");
    if (_barValue) _barValue->SetFillAmount(1);
  }
}

void XiakeWindow::RefreshTalents() {
  // The player has two talent lines, a fixed one and the re-rollable one stored in the save. Other
  // heroes have one, taken from their table row, and the second line is hidden.
  if (const auto* player = dynamic_cast<const Player*>(_role.get())) {
    SetText(_talentText1, "天赋:天选之人");
    SetShown(_talent2, true);
    SetText(_talentText2, TalentLabel(player->talentId));
  } else {
    SetText(_talentText1, TalentLabel(RowTalentId(_role->roleId)));
    SetShown(_talent2, false);
  }
}

void XiakeWindow::RefreshPanel(const RoleAttr& attr) {
  const bool details = _xiakeWindowType == XiakeWindowType::详情;
  // The button names the panel it leads to, not the one on display, so the attribute sheet is
  // shown with "列表".
  SetText(_moreText, details ? "列表" : "详情");
  SetShown(_xiangqinGameObject, details);
  SetShown(_liebiaoGameObject, !details);
  if (details) FillAttrSheet(attr);
}

void XiakeWindow::FillAttrSheet(const RoleAttr& a) {
  auto n = [](int value) { return std::to_string(value); };
  SetText(_text1, Lines({"生命值：" + n(a.Hp), "攻击力：" + n(a.Atk), "防御力：" + n(a.Def),
                         "攻击速度：" + n(a.AtkSpeed) + "%",
                         "攻击间隔：" + HeroTexts::TwoDecimals(a.AtkInterval, 1000) + "s",
                         "攻击范围：" + n(a.AtkRange), "移动速度：" + n(a.Speed), "命中：" + n(a.Hit),
                         "闪避：" + n(a.Dodge), "暴击：" + n(a.Critical) + "%"}));
  SetText(_text2,
          Lines({"暴击伤害：" + n(a.CriticalPower) + "%", "暴击防御：" + n(a.CriticalDef),
                 "吸血：" + n(a.Xixue) + "%", "反击：" + n(a.Fanji) + "%", "反震：" + n(a.Fanzhen) + "%",
                 "转伤：" + n(a.Zhuanshang), "生命恢复：" + n(a.HpRecover) + " + " + n(a.HpRecoverPre) + "%",
                 "无视护甲：" + n(a.IgnoreDef) + " + " + n(a.IgnoreDefPre) + "%",
                 "溅射：" + n(a.Jianshe) + "%", "背刺伤害：" + n(a.Beici) + "%"}));
}

void XiakeWindow::MoreBtn() {
  _xiakeWindowType =
      _xiakeWindowType == XiakeWindowType::列表 ? XiakeWindowType::详情 : XiakeWindowType::列表;
  Refresh();
}

// Spent points reach the file with the next save of the game.
void XiakeWindow::AddPoint(int32_t Role::*attribute, const char* toast) {
  // The add buttons are hidden at zero points, but the check here is what keeps the count from
  // going below zero.
  if (!_role || _role->point <= 0) return;
  _role->point -= 1;
  // The member pointer selects which attribute grows, so the three buttons share one path: with 3
  // points and liliang 10, a tap leaves 2 points and liliang 11. The raw pointer is needed because
  // std::shared_ptr has no ->* operator.
  _role.get()->*attribute += 1;
  WindowManager::Instance().Prompt(toast);
  Refresh();
}

void XiakeWindow::LiliangAddBtn() {
  AddPoint(&Role::liliang, "力量提升");
}

void XiakeWindow::TipoAddBtn() {
  AddPoint(&Role::tipo, "体魄提升");
}

void XiakeWindow::MinjieAddBtn() {
  AddPoint(&Role::shenfa, "身法提升");
}

void XiakeWindow::LiliangShow() {
  ShowDialog(BattleManager::LiliangDesc());
}

void XiakeWindow::TipoShow() {
  ShowDialog(BattleManager::TipoDesc());
}

void XiakeWindow::MinjieShow() {
  ShowDialog(BattleManager::ShenfaDesc());
}

void XiakeWindow::Talent() {
  if (!_role) return;
  // The player's first talent line is the fixed one, so it gets the fixed description; the stored
  // talent is explained by Talent2.
  if (dynamic_cast<const Player*>(_role.get())) return ShowDialog(kPlayerTalentDesc);
  const int talentId = RowTalentId(_role->roleId);
  if (talentId > 0) ShowDialog(TalentManager::Instance().TalentDesc(talentId));
}

void XiakeWindow::Talent2() {
  // A dynamic_cast of a null pointer yields null, so this one test covers both an empty window and
  // a hero who is not the player.
  const auto* player = dynamic_cast<const Player*>(_role.get());
  if (player && player->talentId > 0) ShowDialog(TalentManager::Instance().TalentDesc(player->talentId));
}

// The re-roll belongs to the player shown at the tap, whoever is shown when the reward comes.
void XiakeWindow::AdBtn() {
  std::shared_ptr<Player> player = std::dynamic_pointer_cast<Player>(_role);
  if (!player) return;
  // The callback may run after the window is gone, hence the checked reference. The shared pointer
  // keeps the Player object alive, but not necessarily in the save, which is why RefreshTalent
  // tests ownership.
  ToponManager::Instance().ShowRewardAD([self = engine::RefTo(this), player] {
    if (self) self->RefreshTalent(player);
  });
}

void XiakeWindow::RefreshTalent(std::shared_ptr<Player> player) {
  if (!IsOwned(player)) return;
  const int current = player->talentId;
  // The held talent is passed as a list of one id to leave out, so a successful roll differs from
  // it.
  const int newId = TalentManager::Instance().GetRandomTalentId(std::span<const int>(&current, 1));
  // No other talent to roll: the player keeps the one held.
  if (newId <= 0) return;
  player->talentId = newId;
  Refresh();
  WindowManager::Instance().Prompt("获得天赋：" + TalentManager::Instance().TalentName(newId));
  SaveGameOrTell();
}

// The reset belongs to the hero shown at the tap, whoever is shown when it runs.
void XiakeWindow::PointAd() {
  if (!_role) return;
  ToponManager::Instance().ShowRewardAD([self = engine::RefTo(this), role = _role] {
    // The reset is not done inside the video's callback but by a timer, so the window can
    // disappear in between; its reference is therefore tested when the timer fires.
    TimerMgr::Instance().ScheduleOnce(
        [self, role](const std::any&) {
          if (self) self->ResetPointFun(role);
        },
        ResetPointDelay);
  });
}

void XiakeWindow::ResetPointFun(std::shared_ptr<Role> role) {
  if (!IsOwned(role)) return;
  GameManager::ResetPoint(*role);
  // Redraws the hero on display, which need not be the one just reset; in that case the new points
  // appear when that hero is selected again.
  Refresh();
  WindowManager::Instance().Prompt("属性点重置成功");
  SaveGameOrTell();
}

void XiakeWindow::LeftArrow() {
  if (!_role) return;
  // A null neighbour keeps the current hero, so _role does not become empty through browsing.
  if (std::shared_ptr<Role> previous = GameManager::Instance().PreRole(_role.get())) _role = previous;
  Refresh();
}

void XiakeWindow::RightArrow() {
  if (!_role) return;
  if (std::shared_ptr<Role> next = GameManager::Instance().NextRole(_role.get())) _role = next;
  Refresh();
}

void XiakeWindow::XiakeWindowItemClick(std::string_view, const std::any& udata) {
  // The cast matches the exact type only: the event has to carry a Role*, and a shared_ptr or a
  // Player* in its place would be ignored.
  Role* const* picked = std::any_cast<Role*>(&udata);
  if (!picked || !*picked) return;
  for (size_t i = 0; i < _xiakeItems.size(); ++i) {
    // The raw pointer only serves to find the cell; _role is taken from that cell's own shared
    // pointer, so the window shares ownership of the hero.
    if (_xiakeItems[i] && _xiakeItems[i]->role().get() == *picked) _role = _xiakeItems[i]->role();
  }
  Refresh();
}
