#include "StartupFixture.h"
#include "ui/startup/Boot.h"

namespace {

using StartupFailureTest = StartupTest;

TEST_F(StartupFailureTest, AMalformedTableStopsStartUpAndNamesTheTable) {
  std::filesystem::path resources = CopyResources();
  // A row whose id is not a number.
  std::ofstream(resources / "Datas" / "Throw.csv", std::ios::app) << "\nnot-a-number,x,y\n";
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return !StartupFailure().empty(); }, 10)) << LogText();
  EXPECT_NE(StartupFailure().find("ThrowManager"), std::string::npos) << StartupFailure();
  EXPECT_TRUE(Logged("Throw")) << "the table's loader says where";
  Frames(30);
  EXPECT_EQ(engine_.activeSceneName(), "Scenes/Boot");
  EXPECT_FALSE(driver_.Resolve("GameRoot")) << "no step after the tables ran";
  EXPECT_FALSE(std::filesystem::exists(dataDir() / platform::SignInLocal::kAccountFile)) << "no sign-in";
}

TEST_F(StartupFailureTest, AMissingWindowStopsStartUpWithItsPathInTheLog) {
  std::filesystem::path resources = CopyResources();
  Replace(resources / "Prefabs" / "Canvas.json", "{\"use\": \"Prefabs/Canvas/Main/Windows/MenuWindow\"},",
          "");
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return !StartupFailure().empty(); }, 10)) << LogText();
  EXPECT_TRUE(Logged("Main/Windows/MenuWindow")) << LogText();
  Frames(30);
  EXPECT_EQ(engine_.activeSceneName(), "Scenes/Boot");
  EXPECT_FALSE(std::filesystem::exists(dataDir() / platform::SignInLocal::kAccountFile)) << "no sign-in";
}

TEST_F(StartupFailureTest, AMainSceneWithoutItsBattleIsAStartUpFailure) {
  std::filesystem::path resources = CopyResources();
  Replace(resources / "Scenes" / "Main.json", "\"name\": \"Battle\"", "\"name\": \"Fight\"");
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return !StartupFailure().empty(); }, 60)) << LogText();
  EXPECT_NE(StartupFailure().find("\"Battle\""), std::string::npos);
}

}  // namespace
