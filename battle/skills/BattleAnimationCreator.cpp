/*
 * Makes the skill effects of one battle by copying a template, adding a BattleAnimation and
 * binding it to battle, caster and skill. Register must come first, since Create returns null
 * without a battle or its animation node. The effect returned is bound but not loaded: its motion,
 * damage and clip come from a later Load.
 */
#include "battle/skills/BattleAnimationCreator.h"

#include "battle/loop/Battle.h"
#include "battle/skills/BattleAnimation.h"
#include "data/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"

BattleAnimationCreator::~BattleAnimationCreator() {
  // A later battle may have registered its own since.
  AnimationManager& animations = AnimationManager::Instance();
  // The manager would otherwise keep a pointer to a destroyed object.
  if (_registered && animations.GetBattleAnimationFactory() == this)
    animations.SetBattleAnimationFactory(nullptr);
}

void BattleAnimationCreator::Register(engine::Ref<Battle> battle) {
  _battle = battle;
  AnimationManager::Instance().SetBattleAnimationFactory(this);
  _registered = true;
}

engine::Ref<BattleAnimation> BattleAnimationCreator::Create(std::string_view prefabPath,
                                                            const std::string& battleAnimationId,
                                                            int animationId,
                                                            engine::Ref<BattleRole> battleRole, int skillId,
                                                            int skillLv) {
  if (!_battle || !_battle->AnimationTransform()) return nullptr;
  engine::Ref<engine::GameObject> object = engine::Instantiate(prefabPath, _battle->AnimationTransform());
  if (!object) {
    engine::LogError("effect template \"" + std::string(prefabPath) + "\" could not be copied");
    return nullptr;
  }
  engine::Ref<BattleAnimation> effect = object->AddComponent<BattleAnimation>();
  // The battle goes in before Init, as BattleAnimation asks, and Init searches the children of the
  // copied object, so the component must already sit on it.
  effect->SetBattle(_battle);
  effect->Init(battleAnimationId, animationId, battleRole, skillId, skillLv);
  return effect;
}
