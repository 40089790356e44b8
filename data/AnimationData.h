#pragma once

#include <cstdint>
#include <string>

// One row of the Animation table: a skill effect template.
struct AnimationData {
  int32_t animationId = 0;
  // Template name under "Animations/".
  std::string animationPrefabName;
  // Sorting layer of the effect.
  std::string animationLayer;
  // Scale factor.
  float size = 0;
};
