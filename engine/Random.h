#pragma once

#include <cstdint>
#include <deque>

namespace engine {

// Seedable generator with results that are identical on every platform and standard library
// (no std distributions). Range(a, b) excludes b; Value() is in [0, 1].
class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  virtual ~Random() = default;
  Random(const Random&) = default;
  Random& operator=(const Random&) = default;

  void Seed(uint64_t seed);

  // Uniform integer with min <= x < max; returns min when max <= min.
  virtual int Range(int min, int max);
  // Uniform float in [0, 1], both ends included.
  virtual float Value();
  // Uniform float in [min, max].
  float Range(float min, float max);

 protected:
  uint32_t NextUInt();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// Replays queued results in order, then falls back to its own seeded stream.
// Tests use it to reach a given branch of a roll.
class ScriptedRandom : public Random {
 public:
  using Random::Random;
  void PushInt(int value) { ints_.push_back(value); }
  void PushFloat(float value) { floats_.push_back(value); }
  bool Exhausted() const { return ints_.empty() && floats_.empty(); }
  int Range(int min, int max) override;
  float Value() override;

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
};

// The stream every game rule draws from (battle, rolls, equipment generation).
Random& GameRandom();
// The stream for what is only shown (jitter of floating numbers), so drawing never changes play.
Random& CosmeticRandom();

// Points GameRandom() at another generator for the lifetime of this object.
class ScopedRandomOverride {
 public:
  explicit ScopedRandomOverride(Random& replacement);
  ~ScopedRandomOverride();
  ScopedRandomOverride(const ScopedRandomOverride&) = delete;
  ScopedRandomOverride& operator=(const ScopedRandomOverride&) = delete;

 private:
  Random* previous_;
};

}  // namespace engine
