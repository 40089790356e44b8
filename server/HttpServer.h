#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

struct MHD_Daemon;
struct MHD_Connection;

namespace server {

struct HttpRequest {
  std::string method;
  std::string path;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string body;  // sent as UTF-8 plain text
};

// What one client may cost the server. Slow or idle connections hold no thread: one event loop serves
// every connection, and the deadlines below close the ones that take too long.
struct HttpServerLimits {
  std::size_t maxBodyBytes = 1 << 20;
  // A request's line and headers must be in within this time of the connection opening, or of the
  // previous answer on a kept-alive connection (which also bounds how long an idle one stays open).
  std::chrono::milliseconds headerTimeout{10'000};
  // The whole request, body included, within this time of the same start.
  std::chrono::milliseconds requestTimeout{60'000};
  // Open connections in all and from one address. A new one past either cap takes the place of an idle
  // connection or of the request furthest behind; it is refused only when all the others are being
  // answered.
  unsigned maxConnections = 512;
  unsigned maxConnectionsPerClient = 256;
  // Places kept free for new connections, in all and for each client address: once fewer are left,
  // the server closes idle kept-alive connections to make room, then requests that arrive too slowly.
  unsigned spareConnections = 32;
  // When room is needed, a request is too slow once it has taken this long plus the time its body so
  // far would take at the rate below (a request line and headers come in one go from any real client).
  std::chrono::milliseconds slowRequestGrace{500};
  std::size_t minBodyBytesPerSecond = 64 << 10;
};

// HTTP/1.1 on 127.0.0.1 (libmicrohttpd in external epoll mode on a thread of our own). Every request
// that arrives in full goes to the handler on that thread, one at a time.
class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;
  using Log = std::function<void(std::string_view)>;

  HttpServer(HttpServerLimits limits, Handler handler, Log log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds (port 0 picks a free one) and starts answering; returns the bound port. Throws
  // std::runtime_error when the port cannot be bound.
  int Start(int port);
  // Closes every connection; safe to call twice.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  // Idle: kept alive after an answer, no new request line yet. Headers: a new connection, or a request
  // line in and its headers not yet.
  enum class Phase { Idle, Headers, Body, Answering };
  struct Connection {
    int fd = -1;  // -1 once shut here (the library closes it soon after)
    std::uint32_t address = 0;
    Phase phase = Phase::Headers;
    // The deadlines count from here: the opening, or the previous answer.
    Clock::time_point start;
    // When the request now arriving began: the opening, or its request line.
    Clock::time_point began;
    std::size_t bodyBytes = 0;
  };
  struct Request;
  // The library's callbacks, with its own types (defined beside the implementation).
  struct Callbacks;
  friend struct Callbacks;

  // Each returns false when the connection must be dropped.
  bool Receive(MHD_Connection* connection, const char* url, const char* method, const char* data,
               std::size_t* size, Request*& request);
  bool Answer(MHD_Connection* connection, const Request& request, const HttpAnswer& answer, bool close);
  void Opened(MHD_Connection* connection);
  void Closed(MHD_Connection* connection);
  void EnterPhase(MHD_Connection* connection, Phase phase);
  void Loop();
  // Milliseconds until the first deadline (or MHD's own time-out), at most `longest`.
  int WaitMilliseconds(int longest) const;
  void CloseOverdueConnections();
  // Closes idle, then too slow, connections while fewer than the spare places are left, in all or for
  // one client address; never `keep`.
  void MakeRoom(const Connection* keep, Clock::time_point now);
  // Closes the connection best lost (of that address only, when given): the one idle longest, else the
  // request furthest behind if it is too slow, or even if not; never `keep`. False when none was.
  bool CloseOneToMakeRoom(std::optional<std::uint32_t> address, bool evenInTime, const Connection* keep,
                          Clock::time_point now);
  bool NeedsRoom(unsigned live, unsigned cap) const;
  // In all, or for the connection's own address.
  bool NeedsRoomFor(const Connection& connection) const;
  Clock::time_point TooSlowAt(const Connection& connection) const;
  void Shut(Connection& connection);

  HttpServerLimits limits_;
  Handler handler_;
  Log log_;
  MHD_Daemon* daemon_ = nullptr;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  // Touched only on the loop thread (and by Stop after it has ended).
  std::unordered_map<MHD_Connection*, Connection> connections_;
  // Connections not yet shut, in all and by client address.
  unsigned live_ = 0;
  std::unordered_map<std::uint32_t, unsigned> liveByAddress_;
};

}  // namespace server
