#include <thread>

#include "server/CloudSignature.h"
#include "server/GameService.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

const std::string kCopy = R"({"uniqueId":"a1","jinqian":1200,"player":{"name":"张三 & 李四=#+"},"roles":[]})";

Fields Upload(const std::string& openId, const std::string& content, const std::string& jinqian = "1200",
              const std::string& report = "") {
  const std::string token =
      server::CloudSignature(content, jinqian, openId, report, server::kDefaultCloudSecret);
  return {
      {"open_id", openId}, {"jinqian", jinqian}, {"token", token}, {"error", report}, {"content", content}};
}

Fields LoadForm(const std::string& openId, const std::string& updateCode = "20") {
  return {{"open_id", openId}, {"update_code", updateCode}};
}

TEST_F(ServerTest, VersionAndTimeComeFromSeedAndClock) {
  StartServer();
  EXPECT_EQ(Post("/Tavrin/VersionCode", {}), "20");
  EXPECT_EQ(Post("/Common/Time", {}), std::to_string(kNoon));
  now_ = kNoon + 61;
  EXPECT_EQ(Post("/Common/Time", {}), std::to_string(kNoon + 61));
}

TEST_F(ServerTest, LoginRepliesWithTheAccountsVerdicts) {
  StartServer(
      "INSERT INTO vip_accounts (open_id) VALUES ('vip');"
      "INSERT INTO refused_accounts (open_id, reason) VALUES ('cheat', 'edited money');"
      "UPDATE server_config SET min_version_code = 21, group_link = 'https://example.com/group';");
  EXPECT_EQ(Login("plain"), "200#0#0#21#https://example.com/group");
  EXPECT_EQ(Login("vip"), "200#1#0#21#https://example.com/group");
  EXPECT_EQ(Login("cheat"), "200#0#1#21#https://example.com/group");
}

TEST_F(ServerTest, GroupLinkCannotHoldTheFieldSeparator) {
  EXPECT_THROW(StartServer("UPDATE server_config SET group_link = 'https://example.com/#group';"),
               std::runtime_error);
}

TEST_F(ServerTest, NewAccountHasNoVerdicts) {
  StartServer();
  EXPECT_EQ(Login("first"), "200#0#0#0#");
  EXPECT_EQ(Login("first"), "200#0#0#0#") << "signing in again is not an error";
}

TEST_F(ServerTest, UnknownAccountIsRefusedWhereTheReplyCanSaySo) {
  StartServer();
  EXPECT_EQ(Post("/Tavrin/EnterGame", {{"open_id", "ghost"}, {"jinqian", "10"}, {"error", ""}}).substr(0, 4),
            "404#");
  EXPECT_EQ(Post("/Tavrin/CloudSave", Upload("ghost", kCopy)).substr(0, 4), "404#");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "ghost"}, {"code", "JIANGHU2024"}}).substr(0, 4), "404#");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("ghost")), "Null");
}

TEST_F(ServerTest, EnterGameIsAcceptedAfterLogin) {
  StartServer();
  Login("p1");
  EXPECT_EQ(Post("/Tavrin/EnterGame", {{"open_id", "p1"}, {"jinqian", "999999999"}, {"error", "none"}}),
            "Success");
}

TEST_F(ServerTest, CloudCopyRoundTripsExactly) {
  StartServer();
  Login("p1");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), "Null");
  EXPECT_EQ(Post("/Tavrin/CloudSave", Upload("p1", kCopy, "1200", "报告#1")), "Success");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  const std::string newer = R"({"jinqian":5})";
  EXPECT_EQ(Post("/Tavrin/CloudSave", Upload("p1", newer, "5")), "Success");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), newer) << "an upload replaces the copy";
}

TEST_F(ServerTest, CloudCopyLargerThanSmallFormsIsStored) {
  StartServer();
  Login("p1");
  std::string content = R"({"messages":[)";
  for (int i = 0; i < 20000; ++i) content += std::to_string(i) + ",";
  content += "0]}";
  EXPECT_EQ(Post("/Tavrin/CloudSave", Upload("p1", content)), "Success");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), content);
}

TEST_F(ServerTest, ForgedOrMismatchedSignatureIsRefusedAndNothingStored) {
  StartServer();
  Login("p1");
  struct Case {
    const char* what;
    Fields form;
  };
  Fields changedContent = Upload("p1", kCopy);
  changedContent[4].second = R"({"jinqian":999999999})";
  Fields changedMoney = Upload("p1", kCopy);
  changedMoney[1].second = "999999";
  Fields otherSecret = Upload("p1", kCopy);
  otherSecret[2].second = server::CloudSignature(kCopy, "1200", "p1", "", "guessed");
  Fields empty = Upload("p1", kCopy);
  empty[2].second = "";
  for (const Case& c : {Case{"content changed", changedContent}, Case{"money changed", changedMoney},
                        Case{"other secret", otherSecret}, Case{"no token", empty}}) {
    EXPECT_EQ(Post("/Tavrin/CloudSave", c.form).substr(0, 4), "403#") << c.what;
  }
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), "Null");
}

TEST_F(ServerTest, LowercaseTokenIsTheSameSignature) {
  StartServer();
  Login("p1");
  Fields form = Upload("p1", kCopy);
  for (char& c : form[2].second) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Post("/Tavrin/CloudSave", form), "Success");
}

TEST_F(ServerTest, SignedCopyThatIsNotAJsonObjectIsRefused) {
  StartServer();
  Login("p1");
  for (const std::string content : {"", "not json", "[1,2]", R"({"a":)"}) {
    EXPECT_EQ(Post("/Tavrin/CloudSave", Upload("p1", content)).substr(0, 4), "400#") << content;
  }
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), "Null");
}

TEST_F(ServerTest, TwoLoadsPerChinaDayThenLoadedUntilTheNextDay) {
  StartServer();
  Login("p1");
  Post("/Tavrin/CloudSave", Upload("p1", kCopy));
  // 15:59:59 UTC is 23:59:59 at UTC+8.
  now_ = 1709308799;
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), "Loaded");
  now_ = 1709308800;
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), "Loaded");
}

TEST_F(ServerTest, LoadsAreCountedPerAccount) {
  StartServer();
  for (const std::string id : {"p1", "p2"}) {
    Login(id);
    Post("/Tavrin/CloudSave", Upload(id, kCopy));
  }
  Post("/Tavrin/LoadCloud", LoadForm("p1"));
  Post("/Tavrin/LoadCloud", LoadForm("p1"));
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p2")), kCopy);
}

TEST_F(ServerTest, OldClientIsToldToUpdateAndNoLoadIsCounted) {
  StartServer("UPDATE server_config SET min_version_code = 21;");
  Login("p1");
  Post("/Tavrin/CloudSave", Upload("p1", kCopy));
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1", "20")), "Update");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1", "21")), kCopy);
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1", "21")), kCopy);
}

TEST_F(ServerTest, GiftCodeGrantsItsEntriesOncePerAccount) {
  StartServer();
  Login("p1");
  Login("p2");
  const Fields form{{"open_id", "p1"}, {"code", "JIANGHU2024"}};
  EXPECT_EQ(Post("/Tavrin/Code", form), "200#1&0&1000$2&68&5$2&63&3");
  EXPECT_EQ(Post("/Tavrin/Code", form), "403#兑换码已使用");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p2"}, {"code", "JIANGHU2024"}}), "200#1&0&1000$2&68&5$2&63&3");
}

// A number the game cannot take is the game's to refuse; cut to an int here it would be another grant.
TEST_F(ServerTest, GiftCodeSendsItsNumbersAsStored) {
  StartServer(
      "INSERT INTO gift_codes (code) VALUES ('BIG');"
      "INSERT INTO gift_code_items (code, position, gift_type, gift_id, gift_count) VALUES "
      "('BIG', 1, 1, 0, 300), ('BIG', 2, 2, 68, 9999999999), ('BIG', 3, 2, -4294967229, 1);");
  Login("p1");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", "BIG"}}),
            "200#1&0&300$2&68&9999999999$2&-4294967229&1");
}

TEST_F(ServerTest, GiftCodeRefusals) {
  StartServer();
  Login("p1");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", "NOSUCH"}}), "404#兑换码无效");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", "jianghu2024"}}), "404#兑换码无效")
      << "codes are case-sensitive";
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", ""}}), "400#请输入兑换码");
}

TEST_F(ServerTest, SameCodeSentTwiceAtOnceGrantsOnce) {
  StartServer();
  Login("p1");
  const std::string body = EncodeForm({{"open_id", "p1"}, {"code", "XIAKE666"}});
  std::vector<std::string> replies(8);
  std::vector<std::thread> threads;
  for (auto& reply : replies) {
    threads.emplace_back([&] {
      auto result = PostRaw("/Tavrin/Code", body);
      if (result) reply = result->body;
    });
  }
  for (auto& thread : threads) thread.join();
  int granted = 0;
  for (const auto& reply : replies) {
    if (reply == "200#0&0&0$2&67&2") {
      ++granted;
    } else {
      EXPECT_EQ(reply, "403#兑换码已使用");
    }
  }
  EXPECT_EQ(granted, 1);
}

TEST_F(ServerTest, MalformedFormsGetA400AndTheServerCarriesOn) {
  StartServer();
  Login("p1");
  struct Case {
    const char* path;
    std::string body;
    const char* message;
  };
  const Case cases[] = {
      {"/Tavrin/Login", "union_id=u&tap_name=t", "missing field: open_id"},
      {"/Tavrin/Login", "open_id=&union_id=u&tap_name=t", "empty field: open_id"},
      {"/Tavrin/EnterGame", "open_id=p1&jinqian=12a&error=", "bad number in field: jinqian"},
      {"/Tavrin/EnterGame", "open_id=p1&jinqian=&error=", "bad number in field: jinqian"},
      {"/Tavrin/EnterGame", "open_id=p1&jinqian=99999999999&error=", "bad number in field: jinqian"},
      {"/Tavrin/EnterGame", "open_id=p1&jinqian=%2B5&error=", "bad number in field: jinqian"},
      {"/Tavrin/LoadCloud", "open_id=p1&update_code=2%30x", "bad number in field: update_code"},
      {"/Tavrin/Code", "open_id=p1&code=%G1", "bad form encoding: broken percent escape"},
      {"/Tavrin/Code", "open_id=p1&code=%4", "bad form encoding: broken percent escape"},
      {"/Tavrin/Code", "open_id=p1&code=%FF%FE", "bad form encoding: text is not UTF-8"},
      {"/Tavrin/Code", "open_id=p1&code=%C0%AF", "bad form encoding: text is not UTF-8"},
      {"/Tavrin/Code", "open_id=p1&code=%ED%A0%80", "bad form encoding: text is not UTF-8"},
      {"/Tavrin/Code", "open_id=p1&code=%E4%B8", "bad form encoding: text is not UTF-8"},
      {"/Tavrin/Code", "open_id=p1&open_id=p2&code=X", "repeated field: open_id"},
  };
  for (const Case& c : cases) {
    auto result = PostRaw(c.path, c.body);
    ASSERT_TRUE(result) << c.body;
    EXPECT_EQ(result->status, 400) << c.body;
    EXPECT_EQ(result->body, c.message) << c.body;
  }
  EXPECT_EQ(Post("/Tavrin/VersionCode", {}), "20");
}

TEST_F(ServerTest, OversizeBodyIsRefusedWith413) {
  server::HttpServerLimits limits;
  limits.maxBodyBytes = 4096;
  StartServer("", limits);
  Login("p1");
  auto result = PostRaw("/Tavrin/CloudSave", EncodeForm(Upload("p1", std::string(5000, 'x'))));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_EQ(result->body, "request body too large");
  EXPECT_EQ(Post("/Common/Time", {}), std::to_string(kNoon));
}

TEST_F(ServerTest, UnknownPathAndOtherMethodsAreNotServed) {
  StartServer();
  EXPECT_EQ(PostRaw("/Tavrin/Nothing", "")->status, 404);
  httplib::Client client("127.0.0.1", port_);
  EXPECT_EQ(client.Get("/Common/Time")->status, 404);
}

TEST_F(ServerTest, LogNamesRequestsButNeverBodiesOrTokens) {
  StartServer();
  Login("secret-open-id");
  const Fields upload = Upload("secret-open-id", kCopy);
  Post("/Tavrin/CloudSave", upload);
  Post("/Tavrin/Code", {{"open_id", "secret-open-id"}, {"code", "JIANGHU2024"}});
  const std::string log = Log();
  EXPECT_NE(log.find("POST /Tavrin/CloudSave 200"), std::string::npos) << log;
  for (const std::string& secret : {upload[2].second, std::string("uniqueId"), std::string("secret-open-id"),
                                    std::string("JIANGHU2024"), std::string(server::kDefaultCloudSecret)}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ServerTest, DatabaseKeepsStateAcrossRestartsAndIsSeededOnce) {
  StartServer();
  Login("p1");
  Post("/Tavrin/CloudSave", Upload("p1", kCopy));
  Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", "JIANGHU2024"}});
  server_.reset();
  StartServer();
  EXPECT_EQ(Post("/Tavrin/LoadCloud", LoadForm("p1")), kCopy);
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", "JIANGHU2024"}}), "403#兑换码已使用");
}

TEST_F(ServerTest, DatabaseOfAnotherProgramIsNotTouched) {
  const std::string path = (dir_ / "game.db").string();
  {
    server::SqliteDatabase other(path);
    other.ExecuteScript("CREATE TABLE notes (text TEXT); PRAGMA user_version = 7;");
  }
  server::GameServerOptions options;
  options.dbPath = path;
  EXPECT_THROW(server::GameServer{std::move(options)}, std::runtime_error);
}

TEST_F(ServerTest, PortInUseIsAnErrorNotAHang) {
  StartServer();
  server::GameServerOptions options;
  options.dbPath = (dir_ / "second.db").string();
  options.port = port_;
  server::GameServer second(std::move(options));
  EXPECT_THROW(second.Start(), std::runtime_error);
}

TEST(ChinaDay, DayChangesAtMidnightUtcPlus8) {
  struct Case {
    std::int64_t time;
    std::int64_t day;
  };
  for (const Case c : {Case{0, 0}, Case{57599, 0}, Case{57600, 1}, Case{-28800, 0}, Case{-28801, -1},
                       Case{1709308799, 19783}, Case{1709308800, 19784}, Case{4102444800, 47482}}) {
    EXPECT_EQ(server::ChinaDay(c.time), c.day) << c.time;
  }
}

TEST(CloudSignature, IsUppercaseMd5OfTheFieldsAndSecretInOrder) {
  // MD5("abc") split over the five parts.
  EXPECT_EQ(server::CloudSignature("a", "b", "c", "", ""), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_NE(server::CloudSignature("{}", "1", "id", "r", "s"),
            server::CloudSignature("{}", "1", "id", "r", "t"));
  EXPECT_NE(server::CloudSignature("{ }", "1", "id", "r", "s"),
            server::CloudSignature("{}", "1", "id", "r", "s"));
}

}  // namespace
}  // namespace server_test
