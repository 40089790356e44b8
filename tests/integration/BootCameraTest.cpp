#include "StartupFixture.h"
#include "engine/Camera.h"
#include "ui/WindowManager.h"
#include "ui/startup/Boot.h"

namespace {

TEST(BootCamera, OrthographicSizeFollowsTheScreenShape) {
  struct Case {
    int width, height;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 5},                       // 0.5625: taller than 1 : 2 is not narrower
      {1080, 2160, 5},                       // exactly 1 : 2
      {1000, 2500, 6.25f},                   // 0.4: 2500 x 2.5 / 1000
      {800, 2000, 6.25f},  {1920, 1080, 5},  // landscape
      {0, 1920, 5},                          // no screen yet
      {1080, 0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Boot::OrthographicSize(c.width, c.height), c.size) << c.width << " x " << c.height;
  }
  // 0.45: 2400 x 2.5 / 1080 = 50 / 9.
  EXPECT_NEAR(Boot::OrthographicSize(1080, 2400), 5.5556f, 1e-4f);
  EXPECT_NEAR(Boot::OrthographicSize(720, 1600), 5.5556f, 1e-4f);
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
  // The window facade places widgets over units with this camera: at (0, 0, -10) with half-height 50 / 9
  // units over 1200 pixels it draws 216 pixels a unit, so the world point (1, 2) lands 216 and 432 pixels
  // right of and above the centre of 1080 x 2400.
  engine::Ref<engine::Camera> facadeCamera = WindowManager::Instance().Camera();
  ASSERT_TRUE(facadeCamera);
  EXPECT_EQ(facadeCamera->gameObject(), camera);
  const engine::Vector3 screen = facadeCamera->WorldToScreenPoint({1, 2, 0});
  EXPECT_NEAR(screen.x, 756.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 1632.0f, 1e-2f);
}

}  // namespace
