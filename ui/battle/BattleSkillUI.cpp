#include "ui/battle/BattleSkillUI.h"

#include "battle/units/BattleRole.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/Param.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleWindow.h"

namespace {

engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void BattleSkillUI::Init(engine::Ref<BattleWindow> window) {
  _window = window;
  _rect = FindChild<engine::RectTransform>("");
  _image = FindChild<engine::Image>("");
  _skillName = FindChild<engine::Text>("SkillName");
  _isRunning = false;
}

void BattleSkillUI::Show(const BattleRole& battleRole, std::string_view skillName) {
  _battleRole = engine::RefTo(&battleRole);
  if (_skillName) _skillName->AssignText(skillName);
  const float width = _skillName ? _skillName->preferredWidth() : 0;
  if (_rect) _rect->SetSize({width + kPadding, kHeight});
  Follow(battleRole);
  if (_image) _image->SetColor(WithAlpha(_image->color(), 1));
  if (_skillName) _skillName->SetColor(WithAlpha(_skillName->color(), 1));
  _runTime = 0;
  _isRunning = true;
  owner().SetActive(true);
}

void BattleSkillUI::Update() {
  if (!_isRunning || battle_screen::BattlePaused()) return;
  const BattleRole* unit = _battleRole.get();
  if (!unit || unit->IsDead()) return Recycle();
  const float alpha = 2 * (Param::BattleSkillRunTime - _runTime) / Param::BattleSkillRunTime;
  if (_image) _image->SetColor(WithAlpha(_image->color(), alpha));
  if (_skillName) _skillName->SetColor(WithAlpha(_skillName->color(), alpha));
  Follow(*unit);
  _runTime += engine::Time::deltaTime();
  if (_runTime >= Param::BattleSkillRunTime) Recycle();
}

void BattleSkillUI::Follow(const BattleRole& battleRole) {
  engine::Vector3 screen = battle_screen::WorldToScreen(battleRole.HpPos());
  screen.y += kLift;
  if (_window) {
    _window->SkillPlacement().Place(owner(), screen.xy());
  } else {
    owner().SetPosition(screen);
  }
}

void BattleSkillUI::Recycle() {
  if (_window) {
    _window->RecycleSkillUI(engine::RefTo(this));
  } else {
    Park();
  }
}

void BattleSkillUI::Park() {
  _isRunning = false;
  _battleRole = nullptr;
  owner().SetActive(false);
}
