#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// Far longer than any deadline below: a connection still open after this was not closed by one.
constexpr auto kLongWait = 5s;

// Far apart, so that on a loaded machine the header deadline is still the one that ends a trickle of
// headers, and the request deadline the one that ends a trickle of body.
server::HttpServerLimits ShortDeadlines() {
  server::HttpServerLimits limits;
  limits.headerTimeout = 300ms;
  limits.requestTimeout = 2s;
  return limits;
}

// A request that takes seconds to send a byte at a time (a long header pads it).
std::string LongRequest(std::string_view path, std::string_view body) {
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'p') +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// Sends `bytes` one at a time, 20 ms apart, until the server closes the connection; true if it did.
bool ClosedWhileTrickling(RawConnection& connection, std::string_view bytes) {
  for (const char byte : bytes) {
    if (!connection.Send(std::string_view(&byte, 1))) return true;
    if (connection.ClosedWithin(20ms)) return true;
  }
  return false;
}

TEST_F(ServerTest, HeadersSentAByteAtATimeAreCutOffAtTheDeadline) {
  StartServer("", ShortDeadlines());
  RawConnection slow(port_);
  ASSERT_TRUE(slow.connected());
  // Every byte arrives well within any read time-out; only a deadline for the whole headers stops it.
  EXPECT_TRUE(ClosedWhileTrickling(slow, LongRequest("/Common/Time", "")));
  EXPECT_NE(Log().find("headers did not arrive in time"), std::string::npos) << Log();
  EXPECT_EQ(Post("/Common/Time", {}), std::to_string(kNoon));
}

TEST_F(ServerTest, BodySentAByteAtATimeIsCutOffAtTheDeadline) {
  StartServer("", ShortDeadlines());
  RawConnection slow(port_);
  ASSERT_TRUE(slow.connected());
  const std::string request = LongRequest("/Tavrin/Login", "open_id=" + std::string(400, 'a'));
  const size_t headerEnd = request.find("\r\n\r\n") + 4;
  ASSERT_TRUE(slow.Send(std::string_view(request).substr(0, headerEnd)));
  EXPECT_TRUE(ClosedWhileTrickling(slow, std::string_view(request).substr(headerEnd)));
  EXPECT_NE(Log().find("the request did not arrive in time"), std::string::npos) << Log();
}

TEST_F(ServerTest, SlowClientsDoNotHoldUpOtherRequests) {
  StartServer();
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 32; ++i) slow.push_back(std::make_unique<RawConnection>(port_));
  const std::string request = LongRequest("/Common/Time", "");
  std::atomic<bool> done{false};
  // One byte each, over and over, while the others are served.
  std::thread trickle([&] {
    for (size_t i = 0; i < request.size() - 1 && !done; ++i) {
      for (auto& connection : slow) connection->Send(std::string_view(request).substr(i, 1));
      std::this_thread::sleep_for(50ms);
    }
  });
  for (int i = 0; i < 50; ++i) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(kLongWait);
    auto result = client.Post("/Common/Time", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << "request " << i << ": " << httplib::to_string(result.error());
    EXPECT_EQ(result->body, std::to_string(kNoon));
  }
  done = true;
  trickle.join();
}

TEST_F(ServerTest, IdleKeptAliveConnectionsDoNotStarveNewOnes) {
  StartServer();
  std::vector<std::unique_ptr<httplib::Client>> idle;
  for (int i = 0; i < 200; ++i) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_keep_alive(true);
    client->set_read_timeout(kLongWait);
    auto result = client->Post("/Tavrin/VersionCode", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << "kept-alive connection " << i;
    idle.push_back(std::move(client));
  }
  for (int i = 0; i < 100; ++i) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(kLongWait);
    auto result = client.Post("/Common/Time", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << "new connection " << i << ": " << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
  }
  // The kept-alive ones still answer on their own connections.
  for (auto& client : idle) EXPECT_EQ(client->Post("/Tavrin/VersionCode", "", "text/plain")->body, "20");
}

TEST_F(ServerTest, KeptAliveConnectionThatStaysIdleIsClosedAtTheDeadline) {
  StartServer("", ShortDeadlines());
  RawConnection client(port_);
  ASSERT_TRUE(
      client.Send("POST /Tavrin/VersionCode HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n"));
  bool closed = false;
  const std::string received = client.ReadUntilClosed(kLongWait, closed);
  EXPECT_EQ(received.substr(0, 15), "HTTP/1.1 200 OK") << received;
  EXPECT_NE(received.find("\r\n\r\n20"), std::string::npos) << received;
  EXPECT_TRUE(closed) << "the connection was kept open with no request on it";
  // Routine: the log keeps its lines for requests that were slow.
  EXPECT_EQ(Log().find("did not arrive in time"), std::string::npos) << Log();
}

TEST_F(ServerTest, AKeptAliveConnectionsNextRequestIsHeldToTheHeaderDeadline) {
  StartServer("", ShortDeadlines());
  RawConnection client(port_);
  ASSERT_TRUE(
      client.Send("POST /Tavrin/VersionCode HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n"));
  ASSERT_EQ(client.ReadAnswer(kLongWait).substr(0, 15), "HTTP/1.1 200 OK");
  // Its request line comes at once, then the headers trickle.
  const std::string next = LongRequest("/Common/Time", "");
  const size_t lineEnd = next.find("\r\n") + 2;
  ASSERT_TRUE(client.Send(std::string_view(next).substr(0, lineEnd)));
  EXPECT_TRUE(ClosedWhileTrickling(client, std::string_view(next).substr(lineEnd)));
  EXPECT_NE(Log().find("connection closed: the request's headers did not arrive in time"), std::string::npos)
      << Log();
}

}  // namespace
}  // namespace server_test
