#include "engine/ClipPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {

void ClipPlayer::SetClips(std::vector<AnimationClip> clips) {
  clips_ = std::move(clips);
  states_.clear();
  for (const AnimationClip& clip : clips_) states_.push_back({clip, 1});
  current_ = -1;
  shownClip_ = -1;
  normalizedTime_ = 0;
  playing_ = false;
  KeepCurrent();
}

void ClipPlayer::KeepCurrent() {
  if (current_ < 0) {
    currentLength_ = 0;
    currentFrameRate_ = 0;
    currentSpeed_ = 1;
    currentLoop_ = false;
    currentHasFrames_ = false;
    return;
  }
  const State& state = states_[static_cast<size_t>(current_)];
  currentLength_ = state.clip.length();
  currentFrameRate_ = state.clip.frameRate;
  currentSpeed_ = state.speed;
  currentLoop_ = state.clip.loop;
  currentHasFrames_ = !state.clip.frames.empty();
}

bool ClipPlayer::HasClip(std::string_view name) const {
  return Find(name) != nullptr;
}

int ClipPlayer::IndexOf(std::string_view name) const {
  const State* state = Find(name);
  return state ? static_cast<int>(state - states_.data()) : -1;
}

ClipPlayer::State* ClipPlayer::Find(std::string_view name) {
  for (State& state : states_) {
    if (state.clip.name == name) return &state;
  }
  return nullptr;
}

const ClipPlayer::State* ClipPlayer::Find(std::string_view name) const {
  return const_cast<ClipPlayer*>(this)->Find(name);
}

std::string_view ClipPlayer::currentName() const {
  return current_ < 0 ? std::string_view()
                      : std::string_view(states_[static_cast<size_t>(current_)].clip.name);
}

bool ClipPlayer::Play(std::string_view name) {
  State* state = Find(name);
  if (!state) return false;
  current_ = static_cast<int>(state - states_.data());
  KeepCurrent();
  normalizedTime_ = 0;
  playing_ = true;
  ShowFrame();
  return true;
}

void ClipPlayer::SetNormalizedTime(float time) {
  if (current_ < 0) return;
  normalizedTime_ = time;
  if (!currentLoop_ && normalizedTime_ >= 1) {
    normalizedTime_ = 1;
    playing_ = false;
  }
  ShowFrame();
}

int ClipPlayer::CurrentFrame() const {
  if (current_ < 0) return 0;
  const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
  int frame = static_cast<int>(normalizedTime_ * static_cast<float>(clip.frameCount));
  if (clip.loop) return frame % clip.frameCount;
  return std::min(frame, clip.frameCount - 1);
}

void ClipPlayer::SetSpeed(std::string_view clip, float speed) {
  State* state = Find(clip);
  if (!state) return;
  state->speed = speed;
  KeepCurrent();
}

float ClipPlayer::Speed(std::string_view clip) const {
  const State* state = Find(clip);
  return state ? state->speed : 0;
}

void ClipPlayer::SetLoop(std::string_view clip, bool loop) {
  State* state = Find(clip);
  if (!state) return;
  state->clip.loop = loop;
  KeepCurrent();
}

void ClipPlayer::Awake() {
  if (!playOnAwake_.empty()) Play(playOnAwake_);
}

void ClipPlayer::Update() {
  if (!playing_ || current_ < 0 || currentLength_ <= 0) return;
  SetNormalizedTime(normalizedTime_ + Time::deltaTime() * currentSpeed_ / currentLength_);
}

void ClipPlayer::ShowFrame() {
  if (current_ < 0 || !currentHasFrames_) return;
  const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
  int frame = CurrentFrame();
  if (current_ == shownClip_ && frame == shownFrame_) return;
  shownClip_ = current_;
  shownFrame_ = frame;
  if (SpriteRenderer* renderer = Renderer())
    renderer->SetSprite(LoadSprite(clip.frames[static_cast<size_t>(frame)]));
}

// Found once and kept: a unit's clips change frames every few ticks, and the path walk and the
// component search are most of what a frame change would cost.
SpriteRenderer* ClipPlayer::Renderer() {
  if (!renderer_) {
    GameObject* target = target_.empty() ? &owner() : owner().Find(target_).get();
    if (target) renderer_ = target->GetComponent<SpriteRenderer>();
  }
  return renderer_.get();
}

void ClipPlayer::Configure(Properties& properties) {
  if (const nlohmann::json* list = properties.ReadRaw("clips")) {
    std::vector<std::string> errors;
    SetClips(ParseClips(*list, "\"clips\"", errors));
    for (auto& error : errors) properties.AddError(error);
  }
  std::string set;
  if (properties.Read("clipSet", set)) SetClips(LoadClips(set));
  properties.Read("play", playOnAwake_);
  if (properties.Read("target", target_)) renderer_ = nullptr;
}

}  // namespace engine
