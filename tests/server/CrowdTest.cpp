// A crowd of cheap connections (idle kept-alive ones, slow requests, many from the game's own address)
// must not shut out a new client. The caps are small here, so a crowd is a dozen connections.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// Far shorter than any deadline below, far longer than a request takes.
constexpr auto kLongWait = 5s;
// Long enough for a close the server has sent to arrive.
constexpr auto kShortWait = 50ms;
const char* const kCrowdAddresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
const char kOtherAddress[] = "127.0.0.9";

const std::string kTimeRequest = "POST /Common/Time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
// Headers in full and the first byte of a body that would take long to follow.
const std::string kSlowRequestStart =
    "POST /Tavrin/Login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 1000\r\n\r\no";

using Crowd = std::vector<std::unique_ptr<RawConnection>>;

// 12 places, 8 for one address, 2 of them kept free. The deadlines and the grace of a request in
// progress are long, so that only making room closes a connection here.
server::HttpServerLimits SmallServer() {
  server::HttpServerLimits limits;
  limits.maxConnections = 12;
  limits.maxConnectionsPerClient = 8;
  limits.spareConnections = 2;
  limits.headerTimeout = 60s;
  limits.requestTimeout = 60s;
  limits.slowRequestGrace = 60s;
  return limits;
}

class CrowdTest : public ServerTest {
 protected:
  // A new connection from `from` asks the server's time: the answer, or what came of it in time.
  std::string AskTime(const char* from) {
    RawConnection connection(port_, from);
    EXPECT_TRUE(connection.connected()) << from;
    connection.Send(kTimeRequest);
    return connection.ReadAnswer(kLongWait);
  }

  void ExpectAnswered(const char* from) {
    const std::string answer = AskTime(from);
    EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << "from " << from << ": " << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + std::to_string(kNoon))) << answer;
  }

  // Opens `count` connections from `addresses` in turn; each starts a request that stays unfinished.
  void AddSlowRequests(Crowd& crowd, int count, std::vector<const char*> addresses) {
    for (int i = 0; i < count; ++i) {
      crowd.push_back(std::make_unique<RawConnection>(port_, addresses[i % addresses.size()]));
      ASSERT_TRUE(crowd.back()->Send(kSlowRequestStart));
    }
  }

  // Opens `count` connections from the crowd's addresses, each left idle after one answer.
  void AddIdleKeptAlive(Crowd& crowd, int count) {
    for (int i = 0; i < count; ++i) {
      crowd.push_back(std::make_unique<RawConnection>(port_, kCrowdAddresses[i % 3]));
      ASSERT_TRUE(crowd.back()->Send(kTimeRequest));
      ASSERT_EQ(crowd.back()->ReadAnswer(kLongWait).substr(0, 15), "HTTP/1.1 200 OK") << "connection " << i;
    }
  }

  static int CountClosed(Crowd& crowd) {
    int closed = 0;
    for (auto& connection : crowd) closed += connection->ClosedWithin(kShortWait) ? 1 : 0;
    return closed;
  }
};

TEST_F(CrowdTest, IdleKeptAliveConnectionsMakeRoomForNewOnes) {
  StartServer("", SmallServer());
  Crowd crowd;
  AddIdleKeptAlive(crowd, 12);
  // Idle for a minute yet, they would hold every place; two are kept free for new connections instead.
  ExpectAnswered(kOtherAddress);
  ExpectAnswered(kCrowdAddresses[0]);
  // The ones idle longest made room.
  EXPECT_TRUE(crowd[0]->ClosedWithin(kShortWait));
  EXPECT_TRUE(crowd[1]->ClosedWithin(kShortWait));
  ASSERT_TRUE(crowd.back()->Send(kTimeRequest));
  EXPECT_EQ(crowd.back()->ReadAnswer(kLongWait).substr(0, 15), "HTTP/1.1 200 OK") << "still kept alive";
}

TEST_F(CrowdTest, ANewConnectionTakesThePlaceOfASlowRequestWhenTheServerIsFull) {
  StartServer("", SmallServer());
  Crowd crowd;
  AddSlowRequests(crowd, 12, {std::begin(kCrowdAddresses), std::end(kCrowdAddresses)});
  ExpectAnswered(kOtherAddress);
  EXPECT_EQ(CountClosed(crowd), 1);
  EXPECT_NE(Log().find("connection closed to make room"), std::string::npos) << Log();
}

TEST_F(CrowdTest, SlowRequestsFromTheGamesOwnAddressDoNotShutItOut) {
  StartServer("", SmallServer());
  Crowd crowd;
  AddSlowRequests(crowd, 8, {"127.0.0.1"});
  ExpectAnswered("127.0.0.1");
  // The address keeps to its cap: the new connection took the place of one of the crowd.
  EXPECT_EQ(CountClosed(crowd), 1);
  ExpectAnswered(kOtherAddress);
}

TEST_F(CrowdTest, IdleKeptAliveConnectionsGoBeforeSlowRequests) {
  server::HttpServerLimits limits = SmallServer();
  // Every slow request is overdue at once: only the order keeps them.
  limits.slowRequestGrace = 1ms;
  StartServer("", limits);
  Crowd slow;
  AddSlowRequests(slow, 6, {std::begin(kCrowdAddresses), std::end(kCrowdAddresses)});
  Crowd idle;
  AddIdleKeptAlive(idle, 6);
  ExpectAnswered(kOtherAddress);
  EXPECT_EQ(CountClosed(slow), 0);
  EXPECT_TRUE(idle[0]->ClosedWithin(kShortWait));
}

// Bodies trickle in while room runs short (or not): one too slow, the others well above the rate.
TEST_F(CrowdTest, ABodySlowerThanTheMinimumRateIsClosedOnlyWhenRoomRunsShort) {
  struct Case {
    int steady;
    bool slowClosed;
  };
  for (const Case& c : {Case{10, true}, Case{9, false}}) {
    SCOPED_TRACE(c.steady);
    server::HttpServerLimits limits = SmallServer();
    limits.slowRequestGrace = 200ms;
    limits.minBodyBytesPerSecond = 40;
    StartServer("", limits);
    Crowd steady;
    AddSlowRequests(steady, c.steady, {std::begin(kCrowdAddresses), std::end(kCrowdAddresses)});
    RawConnection slow(port_, kOtherAddress);
    ASSERT_TRUE(slow.Send(kSlowRequestStart));
    std::atomic<bool> done{false};
    // A byte every 5 ms on each steady connection (200 a second), one every 100 ms on the slow one (10).
    std::thread trickle([&] {
      for (int tick = 0; !done; ++tick) {
        for (auto& connection : steady) connection->Send("o");
        if (tick % 20 == 0) slow.Send("o");
        std::this_thread::sleep_for(5ms);
      }
    });
    EXPECT_EQ(slow.ClosedWithin(c.slowClosed ? kLongWait : 1s), c.slowClosed);
    done = true;
    trickle.join();
    EXPECT_EQ(CountClosed(steady), 0);
    if (c.slowClosed) {
      EXPECT_NE(Log().find("connection closed to make room: the request arrived too slowly"),
                std::string::npos)
          << Log();
    }
    server_.reset();
  }
}

}  // namespace
}  // namespace server_test
