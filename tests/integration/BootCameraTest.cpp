#include "StartupFixture.h"
#include "engine/Camera.h"
#include "ui/startup/Boot.h"

namespace {

TEST(BootCamera, OrthographicSizeFollowsTheScreenShape) {
  struct Case {
    int width, height;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 5},                   // 0.5625: taller than 1 : 2 is not narrower
      {1080, 2160, 5},                   // exactly 1 : 2
      {1080, 2400, 2400 * 2.5f / 1080},  // 0.45
      {720, 1600, 1600 * 2.5f / 720},
      {1920, 1080, 5},  // landscape
      {0, 1920, 5},     // no screen yet
      {1080, 0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Boot::OrthographicSize(c.width, c.height), c.size) << c.width << " x " << c.height;
  }
  EXPECT_NEAR(Boot::OrthographicSize(1080, 2400), 5.5556f, 1e-4f);
}

using BootCameraTest = StartupTest;

TEST_F(BootCameraTest, ANarrowPhoneGetsALargerCamera) {
  engine::Screen::SetSize(1080, 2400);
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return InMainScene(); })) << LogText();
  engine::Ref<engine::GameObject> camera = driver_.Resolve("Camera");
  ASSERT_TRUE(camera && camera->GetComponent<engine::Camera>());
  EXPECT_NEAR(camera->GetComponent<engine::Camera>()->orthographicSize(), 5.5556f, 1e-4f);
}

}  // namespace
