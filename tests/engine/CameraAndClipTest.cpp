#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "engine/Camera.h"
#include "engine/ClipPlayer.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class CameraTest : public EngineTest {
 protected:
  CameraTest() {
    engine::Screen::SetSize(1080, 1920);
    cameraObject_ = GameObject::Create("Camera");
    cameraObject_->SetPosition({0, 0, -10});
    camera_ = cameraObject_->AddComponent<engine::Camera>();
  }
  Ref<GameObject> cameraObject_;
  Ref<engine::Camera> camera_;
};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
  // Size 5: 10 world units over 1920 pixels, 192 pixels per unit.
  Vector3 centre = camera_->WorldToScreenPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  EXPECT_FLOAT_EQ(centre.z, 10);
  Vector3 p = camera_->WorldToScreenPoint({1, -2.5f, 0});
  EXPECT_FLOAT_EQ(p.x, 732);
  EXPECT_FLOAT_EQ(p.y, 480);
  Vector3 back = camera_->ScreenToWorldPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, -2.5f, 1e-5);
  EXPECT_FLOAT_EQ(back.z, 0);

  cameraObject_->SetPosition({2, 1, -10});
  camera_->SetOrthographicSize(2400 * 2.5f / 1080);
  engine::Screen::SetSize(1080, 2400);
  Vector3 eye = camera_->WorldToScreenPoint({2, 1, 0});
  EXPECT_FLOAT_EQ(eye.x, 540);
  EXPECT_FLOAT_EQ(eye.y, 1200);
  EXPECT_NEAR(camera_->ScreenToWorldPoint({0, 2400, 0}).y, 1 + 2400 * 2.5f / 1080, 1e-4);
  EXPECT_EQ(engine::Camera::main(), camera_);
  engine::Screen::SetSize(1080, 1920);
}

TEST_F(CameraTest, SpritesDrawByLayerThenOrderThroughTheCamera) {
  engine::SetSortingLayers({"Default", "role", "effect"});
  auto sprite = [](const char* layer, int order, Vector3 at) {
    Ref<GameObject> object = GameObject::Create(std::string(layer) + std::to_string(order));
    object->SetPosition(at);
    Ref<engine::SpriteRenderer> renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite{std::string("Textures/") + layer, {100, 200}});
    renderer->SetSortingLayer(layer);
    renderer->SetSortingOrder(order);
    return renderer;
  };
  sprite("effect", -5, {0, 0, 0});
  sprite("role", 3, {1, 0, 0});
  sprite("role", -2, {0, 0, 0});
  sprite("unknown", 0, {0, 0, 0});
  Ref<engine::SpriteRenderer> hidden = sprite("role", 0, {0, 0, 0});
  hidden->owner().SetActive(false);

  engine::DrawList list;
  engine::BuildDrawList(list);
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_EQ(list.items[0].sprite->name, "Textures/unknown") << "unknown layers sort as the first";
  EXPECT_EQ(list.items[1].sprite->name, "Textures/role");
  EXPECT_EQ(list.items[2].sprite->name, "Textures/role");
  EXPECT_EQ(list.items[3].sprite->name, "Textures/effect");
  // One world unit of sprite (100 px at 100 per unit) covers 192 screen pixels.
  engine::Vector2 corner =
      list.items[2].toScreen.Apply({list.items[2].localRect.x, list.items[2].localRect.y});
  EXPECT_NEAR(corner.x, 732 - 96, 1e-3);
  EXPECT_NEAR(corner.y, 960 - 192, 1e-3);
  engine::SetSortingLayers({"Default"});
}

TEST_F(CameraTest, EqualLayerAndOrderKeepTreeOrderAndAReusedListForgetsTheLastFrame) {
  engine::SetSortingLayers({"Default", "role"});
  auto sprite = [](Ref<GameObject> parent, const std::string& name, const char* layer) {
    Ref<GameObject> object = GameObject::Create(name, parent);
    Ref<engine::SpriteRenderer> renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite{name, {10, 10}});
    renderer->SetSortingLayer(layer);
    return object;
  };
  Ref<GameObject> field = GameObject::Create("Field");
  for (int i = 0; i < 40; ++i) {
    Ref<GameObject> unit = sprite(field, "Unit" + std::to_string(i), i % 3 == 0 ? "Default" : "role");
    sprite(unit, "Shadow" + std::to_string(i), "Default");
  }
  auto names = [](const engine::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) out.push_back(item.sprite->name);
    return out;
  };
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    if (i % 3 == 0) expected.push_back("Unit" + std::to_string(i));
    expected.push_back("Shadow" + std::to_string(i));
  }
  for (int i = 0; i < 40; ++i) {
    if (i % 3 != 0) expected.push_back("Unit" + std::to_string(i));
  }

  engine::DrawList list;
  engine::BuildDrawList(list);
  EXPECT_EQ(names(list), expected);
  engine::BuildDrawList(list);
  EXPECT_EQ(names(list), expected) << "the same tree gives the same list again";

  field->SetActive(false);
  sprite(nullptr, "Lone", "role");
  engine::BuildDrawList(list);
  EXPECT_EQ(names(list), std::vector<std::string>{"Lone"});
  engine::SetSortingLayers({"Default"});
}

class ClipTest : public ResourceTest {
 protected:
  // Just the PNG signature and header chunk: all the engine reads of a picture.
  void WritePicture(const std::string& path, int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int value : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    Write(path + ".png", bytes);
  }
};

TEST_F(ClipTest, NormalisedTimeFollowsScaledTimeAndAOnceClipStopsAtItsEnd) {
  Ref<GameObject> model = GameObject::Create("Model");
  Ref<engine::ClipPlayer> player = model->AddComponent<engine::ClipPlayer>();
  player->SetClips({{"Atk", 10, 10, false, {}}, {"Idle", 4, 8, true, {}}});
  ASSERT_TRUE(player->Play("Atk"));
  EXPECT_FALSE(player->Play("Missing"));
  EXPECT_EQ(player->currentName(), "Atk");

  Frames(5, 0.1f);  // 0.5 s of a 1 s clip
  EXPECT_NEAR(player->normalizedTime(), 0.5f, 1e-5);
  EXPECT_EQ(player->CurrentFrame(), 5);
  engine::Time::SetTimeScale(2);
  Frames(2, 0.1f);
  EXPECT_NEAR(player->normalizedTime(), 0.9f, 1e-5);
  player->SetSpeed("Atk", 0.5f);
  Frame(0.1f);
  EXPECT_NEAR(player->normalizedTime(), 1.0f, 1e-5);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->CurrentFrame(), 9);

  engine::Time::SetTimeScale(1);
  player->Play("Idle");  // 0.5 s a pass, looping
  Frames(6, 0.125f);
  EXPECT_TRUE(player->IsPlaying("Idle"));
  EXPECT_NEAR(player->normalizedTime(), 1.5f, 1e-5);
  EXPECT_EQ(player->CurrentFrame(), 2);

  player->Play("Atk");
  player->SetNormalizedTime(1);
  EXPECT_FALSE(player->IsPlaying()) << "jumping a once clip to its end finishes it";
}

TEST_F(ClipTest, ClipsFromAPrefabShowTheirFramesOnTheSpriteRenderer) {
  for (int i = 0; i < 3; ++i) WritePicture("Textures/Effect/Boom_" + std::to_string(i), 64, 64);
  Write("Animations/Boom.json", R"({"name": "Boom",
    "components": [{"type": "SpriteRenderer", "sortingLayer": "effect"},
                   {"type": "ClipPlayer", "play": "Play",
                    "clips": [{"name": "Play", "frameRate": 3, "frames": "Textures/Effect/Boom_{i}", "frameCount": 3}]}]})");
  engine::ClearSpriteCache();
  Ref<GameObject> boom = engine::Instantiate("Animations/Boom");
  ASSERT_TRUE(boom);
  Ref<engine::SpriteRenderer> renderer = boom->GetComponent<engine::SpriteRenderer>();
  Ref<engine::ClipPlayer> player = boom->GetComponent<engine::ClipPlayer>();
  ASSERT_TRUE(player->IsPlaying("Play"));
  ASSERT_TRUE(renderer->sprite());
  EXPECT_EQ(renderer->sprite()->name, "Textures/Effect/Boom_0");
  EXPECT_EQ(renderer->sprite()->size, (engine::Vector2{64, 64}));
  Frames(4, 0.1f);
  EXPECT_EQ(renderer->sprite()->name, "Textures/Effect/Boom_1");
  Frames(10, 0.1f);
  EXPECT_EQ(renderer->sprite()->name, "Textures/Effect/Boom_2");
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipTest, BadClipsAreLayoutErrors) {
  Write("Prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "ClipPlayer",
    "clips": [{"name": "Idle", "frameCount": 2, "frames": ["Textures/a"]}, {"name": "Move", "speed": 2}]}]})");
  std::vector<std::string> errors = engine::CheckLayout("Prefabs/Bad");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("clip \"Idle\": \"frames\" lists 1 pictures for 2 frames"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("unknown key \"speed\""), std::string::npos) << errors[1];
}

TEST_F(ClipTest, PicturesAreFoundByPathOrReportedAbsent) {
  WritePicture("Textures/Role/Hero", 120, 240);
  WritePicture("Textures/Battle/Buff3", 32, 32);
  engine::ClearSpriteCache();
  auto hero = engine::LoadSprite("Textures/Role/Hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->size, (engine::Vector2{120, 240}));
  EXPECT_FALSE(engine::LoadSprite("Textures/Role/Nobody"));
  auto atlas = engine::LoadSpriteAtlas("Textures/Battle");
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(atlas->GetSprite("Buff3"));
  EXPECT_FALSE(atlas->GetSprite("Buff4"));
  EXPECT_FALSE(engine::LoadSpriteAtlas("Textures/None"));
}

}  // namespace
