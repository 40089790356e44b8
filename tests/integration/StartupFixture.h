#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/Settings.h"
#include "platform/DataFolder.h"
#include "platform/SignInLocal.h"
#include "player/SaveManager.h"
#include "server/GameServer.h"
#include "ui/startup/GameComponents.h"
#include "ui/startup/StandIns.h"
#include "ui/startup/StartupStatus.h"

// The real start-up chain in the null back end: a fresh world, a data folder and a game server of
// the test's own, the game's settings pointed at them.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::filesystem::path(GAME_BINARY_DIR) / "integration-scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(dataDir());
    platform::DataFolder::SetRootOverride(dataDir());
    SaveManager::Instance().SetFolder(platform::DataFolder(dataDir()));
    ClearStartupFailure();
    previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    });
    engine::NullBackend().Start(engine_);
    RegisterGameComponents();
    Set("sign_in_script", "");
  }

  ~StartupTest() override {
    // Replies still under way belong to this test's world.
    for (int i = 0; i < 20; ++i) Frame();
    server_.reset();
    engine::SetLogSink(previousSink_);
    engine::Screen::SetSize(1080, 1920);
    engine::SetResourceRoot(GAME_RESOURCE_DIR);
    engine::ClearLayoutCache();
    platform::DataFolder::SetRootOverride({});
    std::filesystem::remove_all(scratch_);
  }

  std::filesystem::path dataDir() const { return scratch_ / "data"; }

  static void Set(const std::string& key, const std::string& value) {
    std::string error;
    ASSERT_TRUE(GameSettings().Set(key, value, error)) << error;
  }

  // The game server with its usual seed, answering the version check with `latestVersion`; the
  // test's own rows go in after the seed.
  void StartServer(int latestVersion = 20, const std::string& extraSeed = "") {
    server::GameServerOptions options;
    options.dbPath = (scratch_ / "server.db").string();
    std::string seed = server::BuiltInSeed();
    const std::string configRow = "VALUES (1, 20, 0, '')";
    size_t at = seed.find(configRow);
    ASSERT_NE(at, std::string::npos) << "the server's seed has changed shape";
    seed.replace(at, configRow.size(), "VALUES (1, " + std::to_string(latestVersion) + ", 0, '')");
    options.seedSql = seed + extraSeed;
    server_ = std::make_unique<server::GameServer>(options);
    Set("domain", "http://127.0.0.1:" + std::to_string(server_->Start()));
  }

  // Boots the game with the sign-in scripted as given (see platform/SignInLocal.h).
  void Boot(const std::string& signInScript = "") {
    Set("sign_in_script", signInScript);
    std::string error;
    ASSERT_TRUE(InstallStandIns(false, error)) << error;
    ASSERT_TRUE(engine::LoadScene("Scenes/Boot"));
  }

  platform::SignInLocal& SignIn() { return dynamic_cast<platform::SignInLocal&>(platform::SignInSdk()); }

  void Frame() {
    engine_.RunFrame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Runs frames until the condition holds; replies from the server need a moment of real time.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !condition(); ++i) Frame();
    return condition();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  bool Logged(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::string LogText() {
    std::lock_guard lock(logMutex_);
    std::string text;
    for (const std::string& line : log_) text += line + "\n";
    return text;
  }

  bool InMainScene() { return engine_.activeSceneName() == "Scenes/Main"; }
  bool TitleMenuShown() { return driver_.IsVisible("Main/Windows/MenuWindow"); }

  // A copy of the game's resources to break on purpose.
  std::filesystem::path CopyResources() {
    std::filesystem::path copy = scratch_ / "resources";
    std::filesystem::copy(GAME_RESOURCE_DIR, copy, std::filesystem::copy_options::recursive);
    engine::SetResourceRoot(copy);
    engine::ClearLayoutCache();
    return copy;
  }
  static void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  engine::Engine engine_;
  engine::Driver driver_{engine_};
  std::unique_ptr<server::GameServer> server_;

 private:
  std::filesystem::path scratch_;
  engine::LogSink previousSink_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};
