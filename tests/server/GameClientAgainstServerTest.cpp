// The game's own HTTP client against the real server: the encodings of both ends agree.
#include <future>

#include "platform/HttpClient.h"
#include "server/CloudSignature.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

class GameClientTest : public ServerTest {
 protected:
  std::string Send(const std::string& path, const platform::HttpFormFields& fields) {
    std::promise<platform::HttpResponse> reply;
    client_->Send(platform::HttpRequest::Form("http://127.0.0.1:" + std::to_string(port_) + path, fields),
                  [&reply](platform::HttpResponse response) { reply.set_value(std::move(response)); });
    platform::HttpResponse response = reply.get_future().get();
    EXPECT_TRUE(response.ok()) << path << ": " << response.error;
    EXPECT_TRUE(response.isText);
    return response.body;
  }

  void TearDown() override {
    client_.reset();  // its idle connections would hold up the server's stop
    ServerTest::TearDown();
  }

  std::unique_ptr<platform::HttpClient> client_ = std::make_unique<platform::HttpClient>();
};

TEST_F(GameClientTest, SignedCopyWithAwkwardCharactersSurvivesUploadAndLoad) {
  StartServer();
  EXPECT_EQ(Send("/Tavrin/Login", {{"open_id", "id+&=#"}, {"union_id", "u"}, {"tap_name", "无名 侠客"}}),
            "200#0#0#0#");
  const std::string content = R"({"player":{"name":"令狐 冲&岳=灵+珊#"},"jinqian":100})";
  const std::string report = "改动#1&2";
  const std::string token =
      server::CloudSignature(content, "100", "id+&=#", report, server::kDefaultCloudSecret);
  EXPECT_EQ(Send("/Tavrin/CloudSave", {{"open_id", "id+&=#"},
                                       {"jinqian", "100"},
                                       {"token", token},
                                       {"error", report},
                                       {"content", content}}),
            "Success");
  EXPECT_EQ(Send("/Tavrin/LoadCloud", {{"open_id", "id+&=#"}, {"update_code", "20"}}), content);
}

TEST_F(GameClientTest, EveryRequestOfTheGameIsAnswered) {
  StartServer();
  EXPECT_EQ(Send("/Tavrin/VersionCode", {}), "20");
  EXPECT_EQ(Send("/Common/Time", {}), std::to_string(kNoon));
  EXPECT_EQ(Send("/Tavrin/Login", {{"open_id", "p"}, {"union_id", "u"}, {"tap_name", "t"}}), "200#0#0#0#");
  EXPECT_EQ(Send("/Tavrin/EnterGame", {{"open_id", "p"}, {"jinqian", "0"}, {"error", ""}}), "Success");
  EXPECT_EQ(Send("/Tavrin/LoadCloud", {{"open_id", "p"}, {"update_code", "20"}}), "Null");
  EXPECT_EQ(Send("/Tavrin/Code", {{"open_id", "p"}, {"code", "XIAKE666"}}), "200#0&0&0$2&67&2");
}

}  // namespace
}  // namespace server_test
