#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A crowd of cheap connections to the game server, each from one of a few loopback addresses, kept
// up on a thread of its own: a connection the server closes is opened again at once, as a client
// that wants to hold the server would.
class ServerCrowd {
 public:
  enum class Kind {
    // A valid request on each kept-alive connection, then one more every `interval`; the connections
    // open spread over the first interval, so that the requests are too.
    KeptAlive,
    // A request's headers at once, then its body one byte every `interval`.
    SlowBody,
  };
  struct Plan {
    Kind kind = Kind::KeptAlive;
    int connections = 0;
    std::vector<std::string> addresses;  // the connections are shared out among these
    std::chrono::milliseconds interval{1000};
  };

  ServerCrowd(int port, Plan plan);
  ~ServerCrowd();
  ServerCrowd(const ServerCrowd&) = delete;
  ServerCrowd& operator=(const ServerCrowd&) = delete;

  // Connections open right now, and how often the server has closed or refused one so far.
  int open() const { return open_; }
  int closed() const { return closed_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Member {
    std::string address;
    int fd = -1;
    bool connecting = false;
    Clock::time_point due;  // of its next request or body byte, or of its next try to connect
    std::size_t bodyLeft = 0;
  };

  void Run();
  void Connect(Member& member, Clock::time_point now);
  void Drop(Member& member, Clock::time_point now);
  void Act(Member& member, Clock::time_point now);
  bool Send(Member& member, const std::string& bytes, Clock::time_point now);

  int port_;
  Plan plan_;
  std::vector<Member> members_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> open_{0};
  std::atomic<int> closed_{0};
  std::thread thread_;
};
