#pragma once

#include <string>
#include <string_view>

#include "data/BattleAnimationFactory.h"
#include "engine/Ref.h"

class Battle;

// The battle's effect factory: copies an effect template under the battle's child "Animation" and
// binds its BattleAnimation. Registered with AnimationManager while the battle lives.
class BattleAnimationCreator : public BattleAnimationFactory {
 public:
  BattleAnimationCreator() = default;
  ~BattleAnimationCreator() override;
  BattleAnimationCreator(const BattleAnimationCreator&) = delete;
  BattleAnimationCreator& operator=(const BattleAnimationCreator&) = delete;

  void Register(engine::Ref<Battle> battle);

  engine::Ref<BattleAnimation> Create(std::string_view prefabPath, const std::string& battleAnimationId,
                                      int animationId, engine::Ref<BattleRole> battleRole, int skillId,
                                      int skillLv) override;

 private:
  engine::Ref<Battle> _battle;
  bool _registered = false;
};
