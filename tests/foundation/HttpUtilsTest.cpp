#include "foundation/HttpUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/HttpClient.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/support/RawTcpServer.h"

namespace {

using namespace std::chrono_literals;

struct Outcome {
  int calls = 0;
  std::optional<std::string> err;
  std::optional<HttpBody> body;
  std::thread::id thread;
};

class HttpUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& http = local_.server();
    http.Post("/Tavrin/Login", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("200#0#0#0#" + request.get_param_value("tap_name"), "text/plain; charset=utf-8");
    });
    http.Post("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    http.Post("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server detail", "text/plain");
    });
    http.Post("/bytes", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\xff\xfe\x00\x01", 4), "application/octet-stream");
    });
    http.Post("/json", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    http.Get("/get", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("a=" + request.get_param_value("a"), "text/plain");
    });
    local_.Start();
  }

  HttpUtils::OnHttpCompleted Record(Outcome& outcome) {
    return [&outcome](const std::optional<std::string>& err, const std::optional<HttpBody>& body) {
      ++outcome.calls;
      outcome.err = err;
      outcome.body = body;
      outcome.thread = std::this_thread::get_id();
    };
  }

  // Runs frames until every outcome has its call (or a generous wall-clock limit passes).
  void RunFramesUntilDone(std::initializer_list<const Outcome*> outcomes) {
    const auto limit = std::chrono::steady_clock::now() + 20s;
    auto done = [&] {
      for (const Outcome* outcome : outcomes) {
        if (outcome->calls == 0) return false;
      }
      return true;
    };
    while (!done() && std::chrono::steady_clock::now() < limit) {
      engine_.RunFrame(1.0f / 60);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(done()) << "no completion";
  }

  engine::Engine engine_;
  HttpTestServer local_;
};

TEST_F(HttpUtilsTest, ReplyArrivesOnTheMainThreadInALaterFrame) {
  Outcome outcome;
  HttpUtils::Post(local_.Url("/Tavrin/Login"),
                  {{"open_id", "p1"}, {"union_id", "u"}, {"tap_name", "少侠 #1&2"}}, Record(outcome));
  // However fast the reply, it waits for the main-thread queue of a frame.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(outcome.calls, 0);
  RunFramesUntilDone({&outcome});
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_FALSE(outcome.err);
  ASSERT_TRUE(outcome.body);
  EXPECT_TRUE(outcome.body->isText);
  EXPECT_EQ(outcome.body->text, "200#0#0#0#少侠 #1&2");
}

TEST_F(HttpUtilsTest, ServerErrorGivesErrAndNoBody) {
  Outcome outcome;
  HttpUtils::Post(local_.Url("/fail"), {}, Record(outcome));
  RunFramesUntilDone({&outcome});
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.err, HttpUtils::kServerErrorText);
  EXPECT_FALSE(outcome.body);
}

TEST(HttpUtilsFailureText, EachKindOfFailureHasItsOwnSentence) {
  using platform::HttpFailure;
  EXPECT_EQ(HttpUtils::FailureText(HttpFailure::NoConnection), "无法连接服务器，请检查网络后再试。");
  EXPECT_EQ(HttpUtils::FailureText(HttpFailure::TimedOut), "连接服务器超时，请稍后再试。");
  EXPECT_EQ(HttpUtils::FailureText(HttpFailure::ServerError), "服务器出错了，请稍后再试。");
  EXPECT_EQ(HttpUtils::FailureText(HttpFailure::BadReply), "服务器返回的数据有误，请稍后再试。");
}

// The player reads a sentence of the game's; the transport's reason is in the log.
TEST_F(HttpUtilsTest, TheCallerGetsTheGamesSentenceAndTheLogTheTransportsReason) {
  HttpTestServer closed;
  const int closedPort = closed.Start();
  closed.Stop();
  test_support::RawTcpServer garbage(test_support::RawTcpServer::Mode::Garbage);
  struct Case {
    const char* name;
    std::string url;
    const char* told;
    const char* logged;
  };
  const Case cases[] = {
      {"server error", local_.Url("/fail"), HttpUtils::kServerErrorText,
       "failed: HTTP 500 Internal Server Error"},
      {"no connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/Tavrin/Login",
       HttpUtils::kNoConnectionText, "onnect"},
      {"refused address", "http://game.example.com/Tavrin/Login", HttpUtils::kNoConnectionText, "https"},
      {"bad reply", garbage.Url() + "/Tavrin/Login", HttpUtils::kBadReplyText, "/Tavrin/Login failed: "},
  };
  std::mutex mutex;
  std::string log;
  engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex);
    log += std::string(line) + "\n";
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex);
      log.clear();
    }
    Outcome outcome;
    HttpUtils::Post(c.url, {}, Record(outcome));
    RunFramesUntilDone({&outcome});
    EXPECT_EQ(outcome.err, c.told);
    EXPECT_FALSE(outcome.body);
    std::lock_guard lock(mutex);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(log.find("server detail"), std::string::npos) << "the reply body stays out of the log";
  }
  engine::SetLogSink(previous);
}

TEST_F(HttpUtilsTest, EmptyReplyIsEmptyTextBody) {
  Outcome outcome;
  HttpUtils::Post(local_.Url("/empty"), {}, Record(outcome));
  RunFramesUntilDone({&outcome});
  EXPECT_FALSE(outcome.err);
  ASSERT_TRUE(outcome.body);
  EXPECT_TRUE(outcome.body->isText);
  EXPECT_EQ(outcome.body->text, "");
}

TEST_F(HttpUtilsTest, ReplyWithoutTextIsBytes) {
  Outcome outcome;
  HttpUtils::Post(local_.Url("/bytes"), {}, Record(outcome));
  RunFramesUntilDone({&outcome});
  ASSERT_TRUE(outcome.body);
  EXPECT_FALSE(outcome.body->isText);
  EXPECT_EQ(outcome.body->bytes, (std::vector<std::uint8_t>{0xff, 0xfe, 0x00, 0x01}));
}

TEST_F(HttpUtilsTest, TwoPostsInOneFrameEachCallTheirOwnCallbackOnce) {
  Outcome first;
  Outcome second;
  HttpUtils::Post(local_.Url("/Tavrin/Login"), {{"tap_name", "一"}}, Record(first));
  HttpUtils::Post(local_.Url("/Tavrin/Login"), {{"tap_name", "二"}}, Record(second));
  RunFramesUntilDone({&first, &second});
  for (int i = 0; i < 10; ++i) engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(first.body->text, "200#0#0#0#一");
  EXPECT_EQ(second.body->text, "200#0#0#0#二");
}

TEST_F(HttpUtilsTest, RefusedAddressFailsInALaterFrameToo) {
  Outcome outcome;
  HttpUtils::Post("http://game.example.com/Tavrin/Login", {}, Record(outcome));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(outcome.calls, 0) << "not from inside Post";
  RunFramesUntilDone({&outcome});
  EXPECT_EQ(outcome.err, HttpUtils::kNoConnectionText);
  EXPECT_FALSE(outcome.body);
}

TEST_F(HttpUtilsTest, AHeadlessFrameAfterAPostHandlesItsReply) {
  engine_.SetAwaitWork(true);
  Outcome outcome;
  HttpUtils::Post(local_.Url("/Tavrin/Login"), {{"tap_name", "慢"}}, Record(outcome));
  engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(outcome.calls, 1) << "the frame began only once the reply was in";
  ASSERT_TRUE(outcome.body);
  EXPECT_EQ(outcome.body->text, "200#0#0#0#慢");
}

TEST_F(HttpUtilsTest, NullCallbackDropsTheReply) {
  HttpUtils::Post(local_.Url("/Tavrin/Login"), {}, nullptr);
  Outcome after;
  HttpUtils::Post(local_.Url("/empty"), {}, Record(after));
  RunFramesUntilDone({&after});
  for (int i = 0; i < 10; ++i) engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(after.calls, 1);
}

TEST_F(HttpUtilsTest, GetAppendsTheParamAndJsonPostSendsJson) {
  Outcome get;
  Outcome plainGet;
  Outcome json;
  HttpUtils::Get(local_.Url("/get"), "a=1", Record(get));
  HttpUtils::Get(local_.Url("/get"), std::nullopt, Record(plainGet));
  HttpUtils::Post(local_.Url("/json"), std::nullopt, R"({"k":"v"})", Record(json));
  RunFramesUntilDone({&get, &plainGet, &json});
  EXPECT_EQ(get.body->text, "a=1");
  EXPECT_EQ(plainGet.body->text, "a=");
  EXPECT_EQ(json.body->text, R"(application/json {"k":"v"})");
}

TEST_F(HttpUtilsTest, BodiesAndTokensNeverReachTheLog) {
  std::mutex mutex;
  std::string log;
  engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex);
    log += std::string(line) + "\n";
  });
  Outcome form;
  Outcome json;
  HttpUtils::Post(local_.Url("/Tavrin/Login"), {{"token", "SECRET-TOKEN"}, {"tap_name", "NAME-IN-REPLY"}},
                  Record(form));
  HttpUtils::Post(local_.Url("/json"), std::nullopt, R"({"key":"SECRET-KEY"})", Record(json));
  RunFramesUntilDone({&form, &json});
  engine::SetLogSink({});
  for (const char* secret : {"SECRET-TOKEN", "NAME-IN-REPLY", "SECRET-KEY"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in: " << log;
  }
}

TEST_F(HttpUtilsTest, CredentialsInTheServerAddressNeverReachTheLog) {
  HttpTestServer closed;
  const std::string closedPort = std::to_string(closed.Start());
  closed.Stop();
  std::mutex mutex;
  std::string log;
  engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex);
    log += std::string(line) + "\n";
  });
  Outcome unreachable;
  Outcome refused;
  HttpUtils::Post("http://player:hunter2@127.0.0.1:" + closedPort + "/Tavrin/Login", {}, Record(unreachable));
  HttpUtils::Post("http://player:hunter2@game.example.com/Tavrin/Login", {}, Record(refused));
  RunFramesUntilDone({&unreachable, &refused});
  engine::SetLogSink({});
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  EXPECT_EQ(log.find("player"), std::string::npos) << log;
  EXPECT_NE(log.find("http: POST http://127.0.0.1:" + closedPort + "/Tavrin/Login failed: "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("http: POST http://game.example.com/Tavrin/Login failed: refused "
                     "http://game.example.com/Tavrin/Login: "),
            std::string::npos)
      << log;
}

TEST_F(HttpUtilsTest, WhileAliveSkipsTheCallbackOnceTheOwnerIsGone) {
  auto owner = engine::GameObject::Create("Window");
  int calls = 0;
  auto callback = HttpUtils::WhileAlive(owner, [&calls](const auto&, const auto&) { ++calls; });
  callback(std::nullopt, HttpBody{});
  EXPECT_EQ(calls, 1);
  engine::Destroy(owner);
  callback(std::nullopt, HttpBody{});
  EXPECT_EQ(calls, 1);
}

}  // namespace
