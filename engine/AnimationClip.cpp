#include "engine/AnimationClip.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::vector<AnimationClip> ParseClips(const nlohmann::json& list, const std::string& where,
                                      std::vector<std::string>& errors) {
  std::vector<AnimationClip> clips;
  if (!list.is_array()) {
    errors.push_back(where + ": \"clips\" must be a list");
    return clips;
  }
  for (const auto& entry : list) {
    AnimationClip clip;
    std::string problem;
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      errors.push_back(where + ": each clip needs a \"name\"");
      continue;
    }
    clip.name = entry["name"].get<std::string>();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      const auto& value = *it;
      if (key == "name") continue;
      if (key == "frameCount" && value.is_number_integer() && value.get<int>() > 0) {
        clip.frameCount = value.get<int>();
      } else if (key == "frameRate" && value.is_number() && value.get<float>() > 0) {
        clip.frameRate = value.get<float>();
      } else if (key == "loop" && value.is_boolean()) {
        clip.loop = value.get<bool>();
      } else if (key == "frames" && (value.is_string() || value.is_array())) {
        if (value.is_array()) {
          for (const auto& frame : value) {
            if (frame.is_string())
              clip.frames.push_back(frame.get<std::string>());
            else
              problem = "\"frames\" must hold picture paths";
          }
        }
      } else {
        problem = "bad or unknown key \"" + key + "\"";
      }
      if (!problem.empty()) break;
    }
    if (problem.empty() && entry.contains("frames") && entry["frames"].is_string()) {
      std::string pattern = entry["frames"].get<std::string>();
      for (int i = 0; i < clip.frameCount; ++i) {
        std::string frame = pattern;
        if (size_t at = frame.find("{i}"); at != std::string::npos) frame.replace(at, 3, std::to_string(i));
        clip.frames.push_back(frame);
      }
    }
    if (problem.empty() && !clip.frames.empty() && static_cast<int>(clip.frames.size()) != clip.frameCount) {
      if (entry.contains("frameCount")) {
        problem = "\"frames\" lists " + std::to_string(clip.frames.size()) + " pictures for " +
                  std::to_string(clip.frameCount) + " frames";
      } else {
        clip.frameCount = static_cast<int>(clip.frames.size());
      }
    }
    if (!problem.empty()) {
      errors.push_back(where + ": clip \"" + clip.name + "\": " + problem);
      continue;
    }
    clips.push_back(std::move(clip));
  }
  return clips;
}

std::vector<AnimationClip> LoadClips(std::string_view path) {
  std::string where = std::string(path) + ".json";
  std::optional<std::string> text = LoadText(path);
  if (!text) {
    LogError(where + ": no such clip file");
    return {};
  }
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("clips")) {
    LogError(where + ": a clip file is an object with a list \"clips\"");
    return {};
  }
  std::vector<std::string> errors;
  std::vector<AnimationClip> clips = ParseClips(document["clips"], where, errors);
  for (const auto& error : errors) LogError(error);
  return clips;
}

}  // namespace engine
