#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {

Random& DefaultGameRandom() {
  static Random random(20240601);
  return random;
}

Random* currentGameRandom = nullptr;

}  // namespace

// PCG32 (XSH RR): small state, good statistics, fully specified output.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    draw = NextUInt();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 includes 1.
  uint32_t bits = NextUInt() >> 8u;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int ScriptedRandom::Range(int min, int max) {
  if (ints_.empty()) return Random::Range(min, max);
  int value = ints_.front();
  ints_.pop_front();
  if (max <= min) return min;
  return std::clamp(value, min, max - 1);
}

float ScriptedRandom::Value() {
  if (floats_.empty()) return Random::Value();
  float value = floats_.front();
  floats_.pop_front();
  return std::clamp(value, 0.0f, 1.0f);
}

Random& GameRandom() {
  return currentGameRandom ? *currentGameRandom : DefaultGameRandom();
}

Random& CosmeticRandom() {
  static Random random(77);
  return random;
}

ScopedRandomOverride::ScopedRandomOverride(Random& replacement) : previous_(currentGameRandom) {
  currentGameRandom = &replacement;
}

ScopedRandomOverride::~ScopedRandomOverride() {
  currentGameRandom = previous_;
}

}  // namespace engine
