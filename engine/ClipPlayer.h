#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// Plays frame animations on its object, on scaled game time (so a headless battle reaches each
// frame when a drawn one does). Each clip keeps its own speed and wrap mode. Normalised time is
// 0 at the start and 1 at the end of one pass; it keeps growing while a looping clip repeats, and
// a clip played once stops at 1. When clips name pictures, the current frame's picture goes to the
// SpriteRenderer of the object (or of the child named by "target").
class ClipPlayer : public Component {
 public:
  void SetClips(std::vector<AnimationClip> clips);
  const std::vector<AnimationClip>& clips() const { return clips_; }
  bool HasClip(std::string_view name) const;

  // Starts the clip from its beginning; false (nothing changes) for an unknown name.
  bool Play(std::string_view name);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && currentName() == name; }
  // The current clip's name (empty before the first Play).
  std::string_view currentName() const;
  // Clips by position in the list: the current one (-1 before the first Play), and the first one
  // with that name (-1 for none). Per-frame callers compare these instead of names.
  int currentIndex() const { return current_; }
  int IndexOf(std::string_view name) const;
  // Seconds in one pass of the current clip, and its frames a second (0 before the first Play).
  float currentLength() const { return currentLength_; }
  float currentFrameRate() const { return currentFrameRate_; }

  float normalizedTime() const { return normalizedTime_; }
  // Jumps within the current clip (1 = its end); a clip played once stops there.
  void SetNormalizedTime(float time);
  // Index of the frame being shown: normalised time × frame count, wrapped for a loop.
  int CurrentFrame() const;

  void SetSpeed(std::string_view clip, float speed);
  float Speed(std::string_view clip) const;
  void SetLoop(std::string_view clip, bool loop);

  void Awake() override;
  void Update() override;
  void Configure(Properties& properties) override;

 private:
  struct State {
    AnimationClip clip;
    float speed = 1;
  };
  State* Find(std::string_view name);
  const State* Find(std::string_view name) const;
  void ShowFrame();
  // Copies the current clip's figures next to the clock, so a tick reads no clip.
  void KeepCurrent();
  SpriteRenderer* Renderer();

  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
  int current_ = -1;
  int shownClip_ = -1;
  int shownFrame_ = -1;
  float normalizedTime_ = 0;
  bool playing_ = false;
  // The current clip's length, frame rate, speed, wrap mode and whether it names pictures (see KeepCurrent).
  float currentLength_ = 0;
  float currentFrameRate_ = 0;
  float currentSpeed_ = 1;
  bool currentLoop_ = false;
  bool currentHasFrames_ = false;
  std::string playOnAwake_;
  std::string target_;
  Ref<SpriteRenderer> renderer_;
};

}  // namespace engine
