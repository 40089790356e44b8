#include "platform/HttpClient.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <unistd.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>

#include "engine/AwaitedWork.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/support/RawTcpServer.h"

namespace {

using namespace std::chrono_literals;

// Sends and waits for the completion (which runs on the client's worker thread).
platform::HttpResponse SendAndWait(platform::HttpClient& client, platform::HttpRequest request) {
  auto promise = std::make_shared<std::promise<platform::HttpResponse>>();
  auto future = promise->get_future();
  client.Send(std::move(request),
              [promise](platform::HttpResponse response) { promise->set_value(response); });
  if (future.wait_for(20s) != std::future_status::ready) {
    ADD_FAILURE() << "no completion";
    return {};
  }
  return future.get();
}

// Lets a slow handler return when the test ends, so the server can stop.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  void Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, limit, [this] { return open; });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& http = local_.server();
    http.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      std::string fields;
      for (const auto& [name, value] : request.params) fields += name + "=" + value + "\n";
      response.set_content(request.get_header_value("Content-Type") + "\n" + request.body + "\n" + fields,
                           "text/plain; charset=utf-8");
    });
    http.Get("/query", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_param_value("a"), "text/plain");
    });
    http.Post("/chinese", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("200#欢迎回来，少侠！", "text/plain; charset=utf-8");
    });
    http.Post("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    http.Post("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("stack trace with token=abc", "text/plain");
    });
    http.Post("/bytes", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\x89PNG\r\n\x1a\n\xff\x00", 10), "application/octet-stream");
    });
    http.Post("/gbk", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("plain", "text/plain; charset=gbk");
    });
    http.Post("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(5000, 'x'), "text/plain");
    });
    http.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
      gate_.Wait(10s);
      response.set_content("late", "text/plain");
    });
    local_.Start();
  }

  void TearDown() override {
    gate_.Open();
    local_.Stop();
  }

  Gate gate_;
  HttpTestServer local_;
};

TEST_F(HttpClientTest, FormFieldsRoundTripExactlyAndInOrder) {
  platform::HttpClient client;
  const platform::HttpFormFields fields = {
      {"open_id", "a&b=c"}, {"tap_name", "张三 李四"}, {"code", "+#%?/"}, {"empty", ""}, {"jinqian", "1200"}};
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/echo"), fields));
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_TRUE(response.isText);
  const std::string body = platform::EncodeForm(fields);
  EXPECT_EQ(body,
            "open_id=a%26b%3Dc&tap_name=%E5%BC%A0%E4%B8%89%20%E6%9D%8E%E5%9B%9B&code=%2B%23%25%3F%2F&empty=&"
            "jinqian=1200");
  // The server's own decoder sees every value exactly (its field list is sorted by name).
  EXPECT_EQ(response.body, "application/x-www-form-urlencoded\n" + body +
                               "\ncode=+#%?/\nempty=\njinqian=1200\nopen_id=a&b=c\ntap_name=张三 李四\n");
}

TEST_F(HttpClientTest, ChineseReplyIsText) {
  platform::HttpClient client;
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/chinese"), {}));
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_TRUE(response.isText);
  EXPECT_EQ(response.body, "200#欢迎回来，少侠！");
}

TEST_F(HttpClientTest, EmptyReplyIsEmptyText) {
  platform::HttpClient client;
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/empty"), {}));
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_TRUE(response.isText);
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, RepliesWithoutATextFormAreBytes) {
  platform::HttpClient client;
  const auto bytes = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/bytes"), {}));
  ASSERT_TRUE(bytes.ok()) << bytes.error;
  EXPECT_FALSE(bytes.isText);
  EXPECT_EQ(bytes.body, std::string("\x89PNG\r\n\x1a\n\xff\x00", 10));
  const auto gbk = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/gbk"), {}));
  ASSERT_TRUE(gbk.ok()) << gbk.error;
  EXPECT_FALSE(gbk.isText) << "a declared charset other than UTF-8 is not our text";
}

TEST_F(HttpClientTest, ServerErrorIsAnErrorWithoutTheBody) {
  platform::HttpClient client;
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/fail"), {}));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.error, "HTTP 500 Internal Server Error");
  EXPECT_EQ(response.failure, platform::HttpFailure::ServerError);
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnError) {
  HttpTestServer closed;
  const int port = closed.Start();
  closed.Stop();
  platform::HttpClient client;
  const auto response = SendAndWait(
      client, platform::HttpRequest::Form("http://127.0.0.1:" + std::to_string(port) + "/Tavrin/Login", {}));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
  EXPECT_EQ(response.failure, platform::HttpFailure::NoConnection);
}

TEST_F(HttpClientTest, SlowServerRunsIntoTheTimeout) {
  platform::HttpClient client({.connectTimeout = 2000ms, .totalTimeout = 300ms});
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/slow"), {}));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
  EXPECT_EQ(response.failure, platform::HttpFailure::TimedOut);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersRunsIntoTheTimeout) {
  test_support::RawTcpServer silent(test_support::RawTcpServer::Mode::Silent);
  platform::HttpClient client({.totalTimeout = 300ms});
  const auto response = SendAndWait(client, platform::HttpRequest::Form(silent.Url() + "/Tavrin/Login", {}));
  EXPECT_EQ(response.failure, platform::HttpFailure::TimedOut) << response.error;
  EXPECT_EQ(silent.accepted(), 1);
}

TEST_F(HttpClientTest, ReplyThatIsNotHttpIsABadReply) {
  for (auto mode : {test_support::RawTcpServer::Mode::HangUp, test_support::RawTcpServer::Mode::Garbage}) {
    test_support::RawTcpServer raw(mode);
    platform::HttpClient client;
    const auto response = SendAndWait(client, platform::HttpRequest::Form(raw.Url() + "/Tavrin/Login", {}));
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.failure, platform::HttpFailure::BadReply) << response.error;
  }
}

TEST_F(HttpClientTest, ARequestIsAwaitedUntilItsCompletionHasRun) {
  platform::HttpClient client;
  std::atomic<bool> completed = false;
  client.Send(platform::HttpRequest::Form(local_.Url("/slow"), {}),
              [&completed](platform::HttpResponse) { completed = true; });
  EXPECT_EQ(engine::AwaitedWork::Pending(), 1);
  gate_.Open();
  engine::AwaitedWork::WaitForAll();
  EXPECT_TRUE(completed) << "the wait ends only after the completion has returned";
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
}

TEST_F(HttpClientTest, AnAbandonedRequestIsNoLongerAwaited) {
  {
    platform::HttpClient client;
    client.Send(platform::HttpRequest::Form(local_.Url("/slow"), {}), [](platform::HttpResponse) {});
    EXPECT_EQ(engine::AwaitedWork::Pending(), 1);
  }
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
}

TEST_F(HttpClientTest, RequestsOverlapAndCompleteIndependently) {
  platform::HttpClient client;
  std::mutex mutex;
  std::vector<std::string> order;
  std::promise<void> bothDone;
  auto record = [&](std::string name) {
    return [&, name](platform::HttpResponse response) {
      std::lock_guard lock(mutex);
      order.push_back(name + ":" + response.body);
      if (order.size() == 2) bothDone.set_value();
    };
  };
  client.Send(platform::HttpRequest::Form(local_.Url("/slow"), {}), record("slow"));
  const auto fast = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/chinese"), {}));
  EXPECT_TRUE(fast.ok());
  gate_.Open();
  client.Send(platform::HttpRequest::Form(local_.Url("/empty"), {}), record("empty"));
  ASSERT_EQ(bothDone.get_future().wait_for(20s), std::future_status::ready);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_NE(std::find(order.begin(), order.end(), "slow:late"), order.end());
}

TEST_F(HttpClientTest, ReplyOverTheLimitIsAnError) {
  platform::HttpClient client({.maxReplyBytes = 1000});
  const auto response = SendAndWait(client, platform::HttpRequest::Form(local_.Url("/big"), {}));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.error, "reply larger than 1000 bytes");
  EXPECT_EQ(response.failure, platform::HttpFailure::BadReply);
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, GetAndJsonRequests) {
  platform::HttpClient client;
  const auto get = SendAndWait(client, platform::HttpRequest::Get(local_.Url("/query?a=%E4%BE%A0")));
  ASSERT_TRUE(get.ok()) << get.error;
  EXPECT_EQ(get.body, "侠");
  const auto json = SendAndWait(client, platform::HttpRequest::Json(local_.Url("/echo"), R"({"a":1})"));
  ASSERT_TRUE(json.ok()) << json.error;
  EXPECT_EQ(json.body, "application/json\n{\"a\":1}\n");
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTransfersInFlight) {
  bool called = false;
  {
    platform::HttpClient client;
    client.Send(platform::HttpRequest::Form(local_.Url("/slow"), {}),
                [&called](platform::HttpResponse) { called = true; });
    std::this_thread::sleep_for(50ms);  // let the transfer reach the server
  }
  EXPECT_FALSE(called);
}

TEST(HttpClientAddress, OnlyHttpsOrLoopbackHttpIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://game.example.com/Tavrin/Login", true},
      {"HTTPS://game.example.com", true},
      {"http://127.0.0.1:8765/Common/Time", true},
      {"http://127.4.5.6/", true},
      {"http://localhost:8765", true},
      {"http://[::1]:8765/", true},
      {"http://game.example.com/Tavrin/Login", false},
      {"http://10.0.0.2:8765/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://localhost.example.com/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"not an address", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::RefuseUrl(c.url).empty(), c.allowed) << c.url << ": " << platform::RefuseUrl(c.url);
  }
}

TEST(HttpClientAddress, TheLogSeesAddressesWithoutCredentialsQueriesOrControlCharacters) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://game.example.com/Tavrin/Login", "https://game.example.com/Tavrin/Login"},
      {"http://player:hunter2@127.0.0.1:8765/Common/Time", "http://127.0.0.1:8765/Common/Time"},
      {"http://player@127.0.0.1:8765", "http://127.0.0.1:8765"},
      {"https://player:hun@ter2@game.example.com/", "https://game.example.com/"},
      {"https://player:hun/ter?2#@game.example.com/Tavrin/Code", "https://game.example.com/Tavrin/Code"},
      {"player:hunter2@game.example.com", "game.example.com"},
      {"https://game.example.com/get?token=abc#part", "https://game.example.com/get"},
      {"http://127.0.0.1:1\r\n[error] forged", "http://127.0.0.1:1\\x0d\\x0a[error] forged"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::UrlForLog(c.url), c.logged) << c.url;
}

TEST(HttpClientAddress, ARefusedAddressIsReportedWithoutItsCredentials) {
  platform::HttpClient client;
  const auto response = SendAndWait(
      client, platform::HttpRequest::Form("http://player:hunter2@game.example.com/Tavrin/Login?token=t", {}));
  EXPECT_EQ(response.error.find("refused http://game.example.com/Tavrin/Login: "), 0u) << response.error;
}

TEST(HttpClientAddress, RefusedAddressFailsWithoutSending) {
  platform::HttpClient client;
  const auto response =
      SendAndWait(client, platform::HttpRequest::Form("http://game.example.com/Tavrin/Login", {}));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("https"), std::string::npos) << response.error;
  EXPECT_EQ(response.failure, platform::HttpFailure::NoConnection);
}

// A throw-away self-signed certificate for 127.0.0.1.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  FILE* file = std::fopen(certPath.c_str(), "w");
  PEM_write_X509(file, cert);
  std::fclose(file);
  file = std::fopen(keyPath.c_str(), "w");
  PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(file);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(HttpClientTls, UntrustedCertificateIsRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("http_tls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string cert = (dir / "cert.pem").string();
  const std::string key = (dir / "key.pem").string();
  WriteSelfSignedCertificate(cert, key);
  HttpTestServer tls(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
  ASSERT_TRUE(tls.server().is_valid());
  bool reached = false;
  tls.server().Post("/Tavrin/Login", [&reached](const httplib::Request&, httplib::Response& response) {
    reached = true;
    response.set_content("200#0#0#0#", "text/plain");
  });
  const int port = tls.Start();
  platform::HttpClient client;
  const auto response = SendAndWait(
      client, platform::HttpRequest::Form("https://127.0.0.1:" + std::to_string(port) + "/Tavrin/Login", {}));
  EXPECT_FALSE(response.ok());
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
  EXPECT_EQ(response.failure, platform::HttpFailure::NoConnection);
  EXPECT_FALSE(reached);
  tls.Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
