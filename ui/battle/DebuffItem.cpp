#include "ui/battle/DebuffItem.h"

#include <algorithm>

#include "data/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleWindow.h"

void DebuffItem::Init(engine::Ref<BattleWindow> window) {
  _window = window;
  _image = FindChild<engine::Image>("");
  _rect = FindChild<engine::RectTransform>("");
}

void DebuffItem::Refresh(engine::Vector3 pos, BuffType buffType) {
  const engine::Vector3 screen = battle_screen::WorldToScreen(pos);
  if (_window) {
    _window->DebuffPlacement().Place(owner(), screen.xy());
  } else {
    owner().SetPosition(screen);
  }
  const float step = engine::Time::deltaTime();
  if (_amplify) {
    _runTime += step;
    if (_runTime > 1) _amplify = false;
  } else {
    _runTime -= step;
    if (_runTime < 0) _amplify = true;
  }
  const float scale = _runTime < 0 ? 0.5f : 0.5f + 0.3f * std::min(_runTime, 1.0f);
  owner().SetLocalScale({scale, scale, 1});
  if (_image && (!_hasShown || _shownType != buffType)) {
    _image->SetSprite(SkillManager::Instance().BuffSprite(buffType));
    _shownType = buffType;
    _hasShown = true;
  }
}

void DebuffItem::Park() {
  owner().SetPosition({0, 10000, 0});
  _runTime = 0;
  _amplify = true;
}
