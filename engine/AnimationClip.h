#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A frame animation: frameCount pictures shown at frameRate per second, once or looping.
// frames names the picture of each frame (may be empty for clips that only time an action).
struct AnimationClip {
  std::string name;
  int frameCount = 1;
  float frameRate = 12;
  bool loop = false;
  std::vector<std::string> frames;

  float length() const { return frameRate > 0 ? static_cast<float>(frameCount) / frameRate : 0; }
};

// Reads clips from a JSON list of {"name", "frameCount", "frameRate", "loop", "frames"}, where
// frames is a list of picture paths or one path with "{i}" for the frame number (from 0).
// Problems are appended to errors (prefixed with where); bad entries are left out.
std::vector<AnimationClip> ParseClips(const nlohmann::json& list, const std::string& where,
                                      std::vector<std::string>& errors);

// A clip set file ("Clips/Role/Hero" -> {"clips": [...]}); empty and logged when it cannot be read.
std::vector<AnimationClip> LoadClips(std::string_view path);

}  // namespace engine
