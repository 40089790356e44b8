#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/ColorManager.h"
#include "data/EnumNames.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/GradientPresets.h"

namespace fs = std::filesystem;

namespace {

// Reads the shipped resources only: a generated fallback must not stand in for an authored file.
class DamageGradients : public ::testing::Test {
 protected:
  DamageGradients() : previousRoot_(engine::ResourceRoot()), previousGenerated_(engine::GeneratedRoot()) {
    engine::SetResourceRoot(GAME_RESOURCE_DIR);
    engine::SetGeneratedRoot({});
  }
  ~DamageGradients() override {
    engine::SetResourceRoot(previousRoot_);
    engine::SetGeneratedRoot(previousGenerated_);
  }

  // Every name the manager hands out, probing well past both ends of the kinds.
  static std::vector<std::pair<int, std::string>> Names() {
    ColorManager colors;
    std::vector<std::pair<int, std::string>> names;
    for (int value = -16; value < 64; ++value) {
      const std::string& name = colors.GetColorGradient(static_cast<DamageItemType>(value));
      if (!name.empty()) names.emplace_back(value, name);
    }
    return names;
  }

  fs::path previousRoot_;
  fs::path previousGenerated_;
};

double Linear(Uint8 channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const SDL_Color& color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

int Distance(const platform::sdl::Gradient& a, const platform::sdl::Gradient& b) {
  int sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
  }
  return sum;
}

TEST_F(DamageGradients, EveryKindHasAName) {
  ColorManager colors;
  int kinds = 0;
  for (int value = 0; !EnumName(static_cast<DamageItemType>(value)).empty(); ++value, ++kinds) {
    EXPECT_FALSE(colors.GetColorGradient(static_cast<DamageItemType>(value)).empty()) << value;
  }
  EXPECT_GT(kinds, 0);
  EXPECT_EQ(Names().size(), static_cast<size_t>(kinds)) << "only the kinds have gradients";
}

TEST_F(DamageGradients, EveryNameIsAnAuthoredFileThatParses) {
  std::vector<std::string> warnings;
  engine::LogSink previous =
      engine::SetLogSink([&warnings](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(message);
      });
  platform::sdl::GradientPresets presets;
  for (const auto& [value, name] : Names()) {
    SCOPED_TRACE(name);
    // The extensions the text loader tries, in its order: another file must not shadow the JSON.
    auto file = engine::ResolveResource(name, {".csv", ".txt", ".json"});
    if (!file) {
      ADD_FAILURE() << "no authored file for kind " << value;
      continue;
    }
    EXPECT_EQ(*file, fs::path(GAME_RESOURCE_DIR) / (name + ".json"));
    EXPECT_TRUE(presets.Get(name).has_value());
  }
  engine::SetLogSink(previous);
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

// Floating numbers of different kinds overlap on a busy field: each needs a light end to read and a
// look of its own.
TEST_F(DamageGradients, KindsAreReadableAndTellApart) {
  platform::sdl::GradientPresets presets;
  std::vector<std::pair<std::string, platform::sdl::Gradient>> gradients;
  for (const auto& [value, name] : Names()) {
    const auto& gradient = presets.Get(name);
    ASSERT_TRUE(gradient.has_value()) << name;
    gradients.emplace_back(name, *gradient);
  }
  for (const auto& [name, gradient] : gradients) {
    double brightest = 0;
    for (const SDL_Color& corner : gradient) brightest = std::max(brightest, Luminance(corner));
    EXPECT_GE(brightest, 0.3) << name << " has no light end";
    for (const SDL_Color& corner : gradient) EXPECT_EQ(corner.a, 255) << name << " is see-through";
  }
  for (size_t i = 0; i < gradients.size(); ++i) {
    for (size_t j = i + 1; j < gradients.size(); ++j) {
      EXPECT_GE(Distance(gradients[i].second, gradients[j].second), 120)
          << gradients[i].first << " and " << gradients[j].first << " look alike";
    }
  }
}

}  // namespace
