#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/GameFont.h"
#include "platform/sdl/OffscreenScreen.h"
#include "platform/sdl/PngWriter.h"
#include "support/ScratchDir.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// World sprites drawn through the camera land where the camera says they are.
class SdlWorldSprite : public ::testing::Test {
 protected:
  SdlWorldSprite() : previousRoot_(engine::ResourceRoot()) {
    root_ = test_support::ScratchDir("world-sprite-test");
    WriteBlock("Textures/Test/Red", 50, 50, {220, 30, 30, 255});
    WriteBlock("Textures/Test/Blue", 50, 50, {30, 30, 220, 255});
    engine::SetResourceRoot(root_);
    engine::ClearSpriteCache();
    std::string error;
    font_ = GameFont::OpenDefault(&error);
    screen_ = OffscreenScreen::Create(180, 320, font_, &error);
    EXPECT_NE(screen_, nullptr) << error;
    auto cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetPosition({1, 0, -10});
    camera_ = cameraObject->AddComponent<engine::Camera>();
    engine::SetSortingLayers({"Default", "role"});
  }
  ~SdlWorldSprite() override {
    engine::SetSortingLayers({"Default"});
    engine::SetResourceRoot(previousRoot_);
    engine::ClearSpriteCache();
  }

  void WriteBlock(const std::string& picture, int width, int height, std::array<uint8_t, 4> rgba) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
      image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
    std::string error;
    ASSERT_TRUE(WritePng(root_ / (picture + ".png"), image, &error)) << error;
  }

  engine::Ref<engine::SpriteRenderer> Sprite(const char* picture, engine::Vector3 at, const char* layer,
                                             int order) {
    auto object = engine::GameObject::Create(picture);
    object->SetPosition(at);
    auto sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::LoadSprite(picture));
    sprite->SetSortingLayer(layer);
    sprite->SetSortingOrder(order);
    return sprite;
  }

  std::array<int, 3> PixelAtWorld(const RgbaImage& image, float x, float y) {
    engine::Vector3 screen = camera_->WorldToScreenPoint({x, y, 0});
    int px = static_cast<int>(screen.x), py = image.height - 1 - static_cast<int>(screen.y);
    const uint8_t* p = &image.pixels[(static_cast<size_t>(py) * image.width + px) * 4];
    return {p[0], p[1], p[2]};
  }

  engine::Engine engine_;
  fs::path root_;
  std::shared_ptr<GameFont> font_;
  std::unique_ptr<OffscreenScreen> screen_;
  engine::Ref<engine::Camera> camera_;

 private:
  fs::path previousRoot_;
};

TEST_F(SdlWorldSprite, SpritesSitWhereTheCameraPutsThem) {
  ASSERT_TRUE(screen_);
  Sprite("Textures/Test/Red", {2, 1.5f, 0}, "Default", 0);
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  RgbaImage image = screen_->Capture();
  // Half a world unit wide (50 pixels at 100 per unit): the centre and just inside are red.
  EXPECT_EQ(PixelAtWorld(image, 2, 1.5f), (std::array<int, 3>{220, 30, 30}));
  EXPECT_EQ(PixelAtWorld(image, 2.2f, 1.3f), (std::array<int, 3>{220, 30, 30}));
  EXPECT_EQ(PixelAtWorld(image, 2.4f, 1.5f), (std::array<int, 3>{0, 0, 0})) << "outside the sprite";
  EXPECT_EQ(PixelAtWorld(image, 1, 0), (std::array<int, 3>{0, 0, 0})) << "the camera centre is empty";
}

TEST_F(SdlWorldSprite, LayersThenOrdersDecideWhatIsOnTop) {
  ASSERT_TRUE(screen_);
  Sprite("Textures/Test/Red", {1, 0, 0}, "role", -5);
  auto blue = Sprite("Textures/Test/Blue", {1.1f, 0, 0}, "Default", 100);
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1.05f, 0), (std::array<int, 3>{220, 30, 30}))
      << "a later layer is over an earlier one whatever the orders";
  blue->SetSortingLayer("role");
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1.05f, 0), (std::array<int, 3>{30, 30, 220}))
      << "in one layer the higher order is on top";
  blue->owner().SetActive(false);
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1.05f, 0), (std::array<int, 3>{220, 30, 30}))
      << "an inactive sprite is not drawn";
}

TEST_F(SdlWorldSprite, AnOpaquePictureCoversWhatIsUnderAndFadedLetsItShowThrough) {
  ASSERT_TRUE(screen_);
  Sprite("Textures/Test/Red", {1, 0, 0}, "Default", 0);
  auto blue = Sprite("Textures/Test/Blue", {1, 0, 0}, "Default", 1);
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1, 0), (std::array<int, 3>{30, 30, 220}));
  blue->SetColor({1, 1, 1, 0.5f});
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  const std::array<int, 3> mixed = PixelAtWorld(screen_->Capture(), 1, 0);
  EXPECT_NEAR(mixed[0], 125, 2) << "half the red under it";
  EXPECT_NEAR(mixed[2], 125, 2);
  blue->SetColor({1, 1, 1, 1});
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1, 0), (std::array<int, 3>{30, 30, 220})) << "opaque again";
}

TEST_F(SdlWorldSprite, ASpriteWithoutAPictureDrawsNothing) {
  ASSERT_TRUE(screen_);
  auto ghost = Sprite("Textures/Test/NoSuchPicture", {1, 0, 0}, "Default", 0);
  EXPECT_FALSE(ghost->sprite());
  engine_.RunFrame(1.0f / 60);
  screen_->Draw();
  EXPECT_EQ(PixelAtWorld(screen_->Capture(), 1, 0), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace platform::sdl
