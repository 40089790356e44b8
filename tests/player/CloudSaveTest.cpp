#include "player/CloudSave.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "PlayerTestSupport.h"
#include "engine/Engine.h"
#include "foundation/Param.h"
#include "foundation/Settings.h"
#include "player/SaveCodec.h"
#include "server/CloudSignature.h"
#include "server/GameServer.h"
#include "tests/platform/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

TEST(CloudSignatureTest, IsTheUppercaseMd5OfTheJoinedFields) {
  EXPECT_EQ(CloudSave::Signature("abc", "", "", "", ""), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(CloudSave::Signature("a", "b", "", "c", ""), CloudSave::Signature("abc", "", "", "", ""));
  const std::string token = CloudSave::Signature("{\"jinqian\":100}", "100", "open", "", "secret");
  EXPECT_NE(CloudSave::Signature("{\"jinqian\":101}", "100", "open", "", "secret"), token);
  EXPECT_NE(CloudSave::Signature("{\"jinqian\":100}", "100", "open", "", "secreT"), token);
  EXPECT_EQ(token, server::CloudSignature("{\"jinqian\":100}", "100", "open", "", "secret"))
      << "the server agrees";
}

TEST(CloudSignatureTest, JoinsContentMoneyOpenIdReportSecretInThatOrder) {
  // MD5 of "cmoneyopenreportsecret" and of "{"a":1}5000player-1jinqiansecret".
  EXPECT_EQ(CloudSave::Signature("c", "money", "open", "report", "secret"),
            "70407441364E2235B35A77EF5CEEDE84");
  EXPECT_EQ(CloudSave::Signature("{\"a\":1}", "5000", "player-1", "jinqian", "secret"),
            "E1D770134EAFBC6B80A717430746564F");
}

class CloudSaveTest : public PlayerTest {
 protected:
  // A game every check accepts, with known roles and items.
  void SetUp() override {
    PlayerTest::SetUp();
    S().jinqian = 5000;
    S().isJiasu = true;
    Game().AddXiake(12);
    Game().AddItem(38, 7);
    Game().AddItem(101, 10);
    Game().AddItem(301, 2);
    Game().AddItem(401, 1);
    S().player->wuqi = std::make_shared<EquipItem>(*ItemManager::Instance().CreateEquipItem(111, 3));
  }

  std::string Copy() const { return JsonSaveText(CloudSave::SaveToJsonSave(S())); }

  std::string Edited(const std::function<void(Json&)>& change) const {
    Json j = Json::parse(Copy());
    change(j);
    return j.dump();
  }

  // Runs frames until the player has been told something (or a generous limit passes).
  void RunUntilTold() {
    const auto limit = std::chrono::steady_clock::now() + 20s;
    auto told = [this] { return !feedback_.prompts.empty() || !feedback_.dialogs.empty(); };
    while (!told() && std::chrono::steady_clock::now() < limit) {
      engine_.RunFrame(1.0f / 60);
      std::this_thread::sleep_for(1ms);
    }
  }

  static void PointAt(int port) {
    std::string error;
    ASSERT_TRUE(GameSettings().Set("domain", "http://127.0.0.1:" + std::to_string(port), error)) << error;
  }

  engine::Engine engine_;
};

TEST_F(CloudSaveTest, ACopyComesBackAsTheSameGameWithSpeedUpOff) {
  CloudSave::Read read = CloudSave::ReadCloudCopy(Copy(), SaveCatalogue::FromManagers());
  ASSERT_TRUE(read.save) << read.error;
  EXPECT_FALSE(read.save->isJiasu);
  EXPECT_EQ(read.save->jinqian, 5000);
  EXPECT_EQ(read.save->roles.size(), 1u);
  EXPECT_EQ(read.save->player->wuqi->itemId, 111);
  EXPECT_EQ(read.save->player->fangju, nullptr);
  EXPECT_EQ(read.save->propItems.size(), 1u);
  EXPECT_EQ(read.save->battleRoleIds, S().battleRoleIds);
}

TEST_F(CloudSaveTest, ACopyOutOfRangeIsRefused) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::string error;
  };
  const Case cases[] = {
      {"negative money", [](Json& j) { j["jinqian"] = -1; }, "jinqian"},
      {"money above the cap", [](Json& j) { j["jinqian"] = 1000000000; }, "jinqian"},
      {"a stack above the cap", [](Json& j) { j["propItems"][0]["itemCount"] = 100000; },
       "propItems[0].itemCount"},
      {"a negative stack", [](Json& j) { j["gemstoneItems"][0]["itemCount"] = -1; },
       "gemstoneItems[0].itemCount"},
      {"strengthened past the cap", [](Json& j) { j["equipItems"][0]["qianghuaLevel"] = 13; },
       "qianghuaLevel"},
      {"a worn piece strengthened below 0", [](Json& j) { j["player"]["wuqi"]["qianghuaLevel"] = -1; },
       "player.wuqi.qianghuaLevel"},
      {"an entry in another kind's list", [](Json& j) { j["propItems"][0]["itemType"] = 2; }, "itemType"},
      {"a piece that is not equipment", [](Json& j) { j["equipItems"][0]["itemType"] = 0; }, "itemType"},
      {"a hero as the player", [](Json& j) { j["player"]["roleId"] = 12; }, "player.roleId"},
      {"a hero of level 0", [](Json& j) { j["roles"][0]["roleLevel"] = 0; }, "roles[0].roleLevel"},
      {"negative points", [](Json& j) { j["player"]["point"] = -3; }, "player.point"},
      {"negative experience", [](Json& j) { j["roles"][0]["experience"] = -1; }, "roles[0].experience"},
      {"a troop of level 0", [](Json& j) { j["buduis"][0]["lv"] = 0; }, "buduis[0].lv"},
      {"a negative upgrade level", [](Json& j) { j["importantBuduiAtk"] = -1; }, "importantBuduiAtk"},
      {"a negative level", [](Json& j) { j["level"] = -1; }, "level"},
      {"a formation of four", [](Json& j) { j["battleRoleIds"].erase(0); }, "battleRoleIds"},
  };
  for (const Case& c : cases) {
    CloudSave::Read read = CloudSave::ReadCloudCopy(Edited(c.change), SaveCatalogue::FromManagers());
    EXPECT_FALSE(read.save) << c.what;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST_F(CloudSaveTest, APlayerRoleTheTablesLackIsRefused) {
  SaveCatalogue catalogue = SaveCatalogue::FromManagers();
  catalogue.hasRole = [](int roleId) { return roleId != 45; };
  CloudSave::Read read = CloudSave::ReadCloudCopy(Copy(), catalogue);
  EXPECT_FALSE(read.save);
  EXPECT_NE(read.error.find("player.roleId"), std::string::npos) << read.error;
}

TEST_F(CloudSaveTest, EntriesTheTablesLackAreDroppedWithALogLine) {
  const std::string text = Edited([](Json& j) {
    j["roles"][0]["roleId"] = 999;
    j["propItems"][0]["itemId"] = 9999;
    j["battleRoleIds"][1] = 999;
  });
  LogLines log;
  CloudSave::Read read = CloudSave::ReadCloudCopy(text, SaveCatalogue::FromManagers());
  ASSERT_TRUE(read.save) << read.error;
  EXPECT_TRUE(read.save->roles.empty());
  EXPECT_TRUE(read.save->propItems.empty());
  EXPECT_EQ(read.save->battleRoleIds[1], 0);
  EXPECT_TRUE(log.Has("dropped the hero 999"));
  EXPECT_TRUE(log.Has("dropped the item 9999"));
}

TEST_F(CloudSaveTest, ACopyThatLosesEntriesIsKeptBesideTheFileAsItCame) {
  const std::string text = Edited([](Json& j) { j["roles"][0]["roleId"] = 999; });
  ASSERT_EQ(CloudSave::LoadCloudCopy(text), CloudSave::Loaded::Installed);
  EXPECT_TRUE(S().roles.empty());
  EXPECT_EQ(feedback_.dialogs,
            std::vector<std::string>{"存档中有1项内容已不在游戏数据中，已从游戏中移出；原存档将另行保留。"});
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
    if (entry.path().filename().string().starts_with("Data.sys.dropped-")) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  SaveDecode asCame = DecodeSave(bytes);
  ASSERT_TRUE(asCame.save) << asCame.error;
  ASSERT_EQ(asCame.save->roles.size(), 1u);
  EXPECT_EQ(asCame.save->roles[0]->roleId, 999);
  EXPECT_EQ(asCame.save->jinqian, 5000);
}

TEST_F(CloudSaveTest, LoadingInstallsAndWritesTheCopy) {
  const std::string text = Copy();
  Game().SetSave(SaveManager::Instance().CreateNewSave());
  ASSERT_EQ(CloudSave::LoadCloudCopy(text), CloudSave::Loaded::Installed);
  EXPECT_EQ(S().jinqian, 5000);
  EXPECT_FALSE(S().isJiasu);
  EXPECT_TRUE(SaveManager::Instance().HasSave());
  LoadResult written = SaveManager::Instance().Load();
  ASSERT_TRUE(written.save) << written.error;
  EXPECT_EQ(*written.save, S());
  EXPECT_TRUE(feedback_.dialogs.empty());
}

TEST_F(CloudSaveTest, ARefusedCopyChangesNothingAndTellsThePlayer) {
  const Save* before = Game().Save();
  const std::string uniqueId = S().uniqueId;
  for (const std::string& text : {std::string("{\"jinqian\":5}"), std::string("not json"),
                                  Edited([](Json& j) { j["jinqian"] = -5; })}) {
    EXPECT_EQ(CloudSave::LoadCloudCopy(text), CloudSave::Loaded::Refused) << text;
  }
  EXPECT_EQ(Game().Save(), before);
  EXPECT_EQ(S().uniqueId, uniqueId);
  EXPECT_EQ(S().jinqian, 5000);
  EXPECT_FALSE(SaveManager::Instance().HasSave());
  EXPECT_EQ(feedback_.dialogs, std::vector<std::string>(3, "云存档数据异常，无法加载"));
}

TEST_F(CloudSaveTest, EveryReplyOfTheUpload) {
  struct Case {
    const char* what;
    std::optional<std::string> err;
    std::optional<HttpBody> body;
    std::vector<std::string> prompts;
    std::vector<std::string> dialogs;
  };
  auto text = [](std::string t) { return HttpBody{true, std::move(t), {}}; };
  const Case cases[] = {
      {"a transport error", std::string("连接超时"), std::nullopt, {}, {"连接超时"}},
      {"success", std::nullopt, text("Success"), {"上传成功"}, {}},
      {"accepted with a message", std::nullopt, text("200#已收到"), {}, {}},
      {"refused with a message", std::nullopt, text("500#服务器维护中"), {}, {"服务器维护中"}},
      {"refused, the message holding '#'", std::nullopt, text("403#a#b"), {}, {"a#b"}},
      {"an unknown reply", std::nullopt, text("OK"), {}, {"云存档上传失败，请稍后再试"}},
      {"a status that is not a number", std::nullopt, text("abc#x"), {}, {"云存档上传失败，请稍后再试"}},
      {"an empty status", std::nullopt, text("#x"), {}, {"云存档上传失败，请稍后再试"}},
      {"bytes", std::nullopt, HttpBody{false, "", {0xff, 0x00}}, {}, {"云存档上传失败，请稍后再试"}},
      {"nothing at all", std::nullopt, std::nullopt, {}, {"云存档上传失败，请稍后再试"}},
  };
  for (const Case& c : cases) {
    feedback_ = RecordingFeedback{};
    CloudSave::CloudSaveCallBack(c.err, c.body);
    EXPECT_EQ(feedback_.prompts, c.prompts) << c.what;
    EXPECT_EQ(feedback_.dialogs, c.dialogs) << c.what;
  }
}

TEST_F(CloudSaveTest, WithoutAnAccountNothingIsSent) {
  HttpTestServer stub;
  int requests = 0;
  stub.server().Post("/Tavrin/CloudSave", [&requests](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.set_content("Success", "text/plain");
  });
  PointAt(stub.Start());
  CloudSave::Upload();
  for (int i = 0; i < 30; ++i) {
    engine_.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(feedback_.dialogs, std::vector<std::string>{"账号信息获取失败"});
  EXPECT_EQ(requests, 0);
}

TEST_F(CloudSaveTest, TheUploadSendsItsFiveFieldsSigned) {
  HttpTestServer stub;
  httplib::Params received;
  stub.server().Post("/Tavrin/CloudSave",
                     [&received](const httplib::Request& request, httplib::Response& response) {
                       received = request.params;
                       response.set_content("200#收到", "text/plain");
                     });
  PointAt(stub.Start());
  Game().OpenId = "player-1";
  CloudSave::Upload();
  const auto limit = std::chrono::steady_clock::now() + 20s;
  while (received.empty() && std::chrono::steady_clock::now() < limit) {
    engine_.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(received.size(), 5u);
  auto field = [&received](const std::string& name) {
    auto found = received.find(name);
    return found == received.end() ? std::string("<none>") : found->second;
  };
  EXPECT_EQ(field("open_id"), "player-1");
  EXPECT_EQ(field("jinqian"), "5000");
  EXPECT_EQ(field("error"), "");
  EXPECT_EQ(field("content"), Copy());
  EXPECT_EQ(field("token"), CloudSave::Signature(Copy(), "5000", "player-1", "", Param::CloudSignText()));
}

class CloudSaveServerTest : public CloudSaveTest {
 protected:
  void StartServer(std::string secret = std::string(server::kDefaultCloudSecret)) {
    dbPath_ = (scratch_.parent_path() / (scratch_.filename().string() + ".db")).string();
    std::filesystem::remove(dbPath_);
    server::GameServerOptions options;
    options.dbPath = dbPath_;
    options.secret = std::move(secret);
    server_ = std::make_unique<server::GameServer>(options);
    port_ = server_->Start();
    PointAt(port_);
  }
  void TearDown() override {
    if (server_) server_->Stop();
    server_.reset();
    std::filesystem::remove(dbPath_);
    CloudSaveTest::TearDown();
  }
  std::string Post(const std::string& path, const httplib::Params& params) {
    httplib::Client client("127.0.0.1", port_);
    auto result = client.Post(path, params);
    return result ? result->body : "<no reply>";
  }
  void SignIn(const std::string& openId) {
    ASSERT_EQ(Post("/Tavrin/Login", {{"open_id", openId}, {"union_id", "u"}, {"tap_name", "n"}}).substr(0, 4),
              "200#");
    Game().OpenId = openId;
  }

  std::unique_ptr<server::GameServer> server_;
  std::string dbPath_;
  int port_ = 0;
};

TEST_F(CloudSaveServerTest, AnUploadTheServerAcceptsLoadsBackAsTheSameGame) {
  StartServer();
  SignIn("player-1");
  CloudSave::Upload();
  RunUntilTold();
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"上传成功"});
  EXPECT_TRUE(feedback_.dialogs.empty());

  const std::string copy = Post("/Tavrin/LoadCloud", {{"open_id", "player-1"}, {"update_code", "20"}});
  const Save uploaded = S();
  Game().SetSave(SaveManager::Instance().CreateNewSave());
  ASSERT_EQ(CloudSave::LoadCloudCopy(copy), CloudSave::Loaded::Installed) << copy.substr(0, 200);
  Save expected = uploaded;
  expected.isJiasu = false;
  // The trip turns a missing inscription and empty sockets' passives into default records.
  EXPECT_EQ(JsonSaveText(CloudSave::SaveToJsonSave(S())), JsonSaveText(CloudSave::SaveToJsonSave(expected)));
  EXPECT_EQ(S().jinqian, expected.jinqian);
  EXPECT_EQ(S().uniqueId, expected.uniqueId);
}

TEST_F(CloudSaveServerTest, AnUploadWithTheWrongSecretIsRefused) {
  StartServer("another-secret");
  SignIn("player-1");
  CloudSave::Upload();
  RunUntilTold();
  EXPECT_TRUE(feedback_.prompts.empty());
  EXPECT_EQ(feedback_.dialogs, std::vector<std::string>{"云存档校验失败，上传未被接受"});
}

TEST_F(CloudSaveServerTest, AnUploadForAnUnknownAccountIsRefused) {
  StartServer();
  Game().OpenId = "nobody";
  CloudSave::Upload();
  RunUntilTold();
  EXPECT_EQ(feedback_.dialogs, std::vector<std::string>{"账号不存在，请重新登录"});
}

TEST_F(CloudSaveServerTest, ADownServerIsATransportError) {
  StartServer();
  server_->Stop();
  Game().OpenId = "player-1";
  CloudSave::Upload();
  RunUntilTold();
  ASSERT_EQ(feedback_.dialogs.size(), 1u);
  EXPECT_FALSE(feedback_.dialogs[0].empty());
  EXPECT_TRUE(feedback_.prompts.empty());
}

TEST_F(CloudSaveTest, TheFuzzSeedsAreCopiesTheReaderJudgesAsIntended) {
  const std::filesystem::path corpus =
      std::filesystem::path(GAME_TEST_DIR) / ".." / "fuzz" / "corpus" / "cloud";
  const std::pair<const char*, bool> seeds[] = {{"new-game.json", true},
                                                {"rich-game.json", true},
                                                {"gear-left-out.json", true},
                                                {"money-out-of-range.json", false},
                                                {"not-a-copy.json", false}};
  for (const auto& [name, accepted] : seeds) {
    std::ifstream file(corpus / name, std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CloudSave::Read read = CloudSave::ReadCloudCopy(text, SaveCatalogue{});
    EXPECT_EQ(read.save != nullptr, accepted) << name << ": " << read.error;
  }
}

TEST_F(CloudSaveTest, TheTamperReportNamesValuesOutOfRange) {
  EXPECT_EQ(CloudSave::TamperReport(S()), "");
  S().jinqian = -1;
  S().propItems[0]->itemCount = 100000;
  S().player->wuqi->qianghuaLevel = 13;
  EXPECT_EQ(CloudSave::TamperReport(S()), "jinqian;itemCount;qianghuaLevel");
}

}  // namespace
