#include "data/AnimationManager.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "data/TableRows.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// direction rotated by degrees about axis (right-handed); a zero axis leaves it as it is.
engine::Vector3 RotateAbout(engine::Vector3 v, engine::Vector3 axis, float degrees) {
  float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (!(length > 0.0f)) return v;
  float half = degrees * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
  float s = std::sin(half) / length;
  float x = axis.x * s, y = axis.y * s, z = axis.z * s, w = std::cos(half);
  // The rotation matrix of the unit quaternion (x, y, z, w).
  float xx = x * x * 2.0f, yy = y * y * 2.0f, zz = z * z * 2.0f;
  float xy = x * y * 2.0f, xz = x * z * 2.0f, yz = y * z * 2.0f;
  float wx = w * x * 2.0f, wy = w * y * 2.0f, wz = w * z * 2.0f;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace

bool AnimationManager::LoadAnimations() {
  CsvReader reader("Animation");
  return Load(reader);
}

bool AnimationManager::InitFromText(std::string_view text) {
  CsvReader reader("Animation", SplitCsv(text));
  return Load(reader);
}

bool AnimationManager::Load(CsvReader& reader) {
  std::unordered_map<int, AnimationData> animations;
  while (reader.Next()) {
    if (!RequireCells(reader, 4)) break;
    AnimationData row;
    row.animationId = reader.Int(0);
    row.animationPrefabName = reader.String(1);
    row.animationLayer = reader.String(2);
    row.size = reader.Hundredths(3);
    if (!reader.Ok() || !RequireNewId(reader, animations, row.animationId)) break;
    int id = row.animationId;
    animations.emplace(id, std::move(row));
  }
  bool ok = reader.Finish();
  _animationDatas = ok ? std::move(animations) : std::unordered_map<int, AnimationData>{};
  _animationPrefabs.clear();
  return ok;
}

const std::string& AnimationManager::GetAnimationPrefab(int animationId) {
  auto cached = _animationPrefabs.find(animationId);
  if (cached != _animationPrefabs.end()) return cached->second;
  auto row = _animationDatas.find(animationId);
  if (row == _animationDatas.end()) return EmptyText();
  std::string path = "Animations/" + row->second.animationPrefabName;
  if (!engine::ResolveResource(path, {".json"})) {
    engine::LogError("animation " + std::to_string(animationId) + ": no effect template \"" + path + "\"");
    path.clear();
  }
  return _animationPrefabs.emplace(animationId, std::move(path)).first->second;
}

engine::Ref<BattleAnimation> AnimationManager::CreateBattleAnimation(const std::string& battleAnimationId,
                                                                     int animationId,
                                                                     engine::Ref<BattleRole> battleRole,
                                                                     int skillId, int skillLv) {
  const std::string& prefab = GetAnimationPrefab(animationId);
  if (prefab.empty()) {
    engine::LogError("animation " + std::to_string(animationId) + " has no effect template");
    return nullptr;
  }
  if (!_factory) {
    engine::LogError("animation " + std::to_string(animationId) + " created with no battle running");
    return nullptr;
  }
  return _factory->Create(prefab, battleAnimationId, animationId, battleRole, skillId, skillLv);
}

const std::string& AnimationManager::AnimationLayer(int animationId) const {
  auto row = _animationDatas.find(animationId);
  return row == _animationDatas.end() ? EmptyText() : row->second.animationLayer;
}

float AnimationManager::AnimationSize(int animationId) const {
  auto row = _animationDatas.find(animationId);
  return row == _animationDatas.end() ? 0.0f : row->second.size;
}

bool AnimationManager::PlayOver(const engine::ClipPlayer* animation, std::string_view stateName) {
  if (!animation || !animation->IsPlaying()) return true;
  // A clip that is not the one playing has not started its pass.
  return animation->currentName() == stateName && animation->normalizedTime() >= 1.0f;
}

std::vector<engine::Vector3> AnimationManager::GetLineMoveToDirection(engine::Vector3 direction,
                                                                      engine::Vector3 axis, float angle,
                                                                      int lineCount) {
  float a = angle == 0.0f ? 20.0f : angle;
  std::vector<engine::Vector3> directions;
  for (int i = 0; i < lineCount; ++i) {
    float sign = i % 2 == 0 ? 1.0f : -1.0f;
    directions.push_back(RotateAbout(direction, axis, sign * a * static_cast<float>(i / 2 + 1)));
  }
  return directions;
}

std::vector<int> AnimationManager::GetLineAroundToAngle(int lineCount) {
  std::vector<int> angles;
  // No lines, no angles (and no division by zero).
  for (int i = 0; i < lineCount; ++i) angles.push_back(i * (360 / lineCount));
  return angles;
}
