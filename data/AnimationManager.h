#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/AnimationData.h"
#include "data/BattleAnimationFactory.h"
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Animation table (skill effect templates), the template cache, the creation of effect objects
// and the layouts of multi-effect line skills.
class AnimationManager : public Singleton<AnimationManager> {
 public:
  // Loads "Datas/Animation" and empties the template cache; false (and logged) on a malformed row,
  // which leaves the manager empty.
  bool LoadAnimations();
  bool Init() { return LoadAnimations(); }
  bool InitFromText(std::string_view text);

  // The battle registers itself while it is alive; null unregisters.
  void SetBattleAnimationFactory(BattleAnimationFactory* factory) { _factory = factory; }
  BattleAnimationFactory* GetBattleAnimationFactory() const { return _factory; }

  // The template's resource path ("Animations/<name>"), looked up on first request and kept; empty
  // for an unknown id or a template that does not exist.
  const std::string& GetAnimationPrefab(int animationId);
  // One skill effect object under the battle's effect container; null (and logged) when the
  // animation has no template or no battle is registered.
  engine::Ref<BattleAnimation> CreateBattleAnimation(const std::string& battleAnimationId, int animationId,
                                                     engine::Ref<BattleRole> battleRole, int skillId,
                                                     int skillLv);
  // Empty for an unknown id.
  const std::string& AnimationLayer(int animationId) const;
  // 0 for an unknown id.
  float AnimationSize(int animationId) const;

  // Whether the named clip is over: it reached a normalised time of 1, or the player stopped. No
  // player has nothing left to play.
  static bool PlayOver(const engine::ClipPlayer* animation, std::string_view stateName);

  // lineCount directions fanned around direction about axis: +a, -a, +2a, -2a, ... degrees, where a
  // is angle, or 20 when angle is 0. The unrotated direction is not included.
  static std::vector<engine::Vector3> GetLineMoveToDirection(engine::Vector3 direction, engine::Vector3 axis,
                                                             float angle, int lineCount);
  // lineCount start angles in degrees spread over the circle (whole degrees); none for 0 or less.
  static std::vector<int> GetLineAroundToAngle(int lineCount);

 private:
  bool Load(CsvReader& reader);

  std::unordered_map<int, AnimationData> _animationDatas;
  std::unordered_map<int, std::string> _animationPrefabs;
  BattleAnimationFactory* _factory = nullptr;
};
