#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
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
  unsigned maxConnections = 512;
  unsigned maxConnectionsPerClient = 256;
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
  enum class Phase { Headers, Body, Answering };
  struct Connection {
    int fd = -1;
    Phase phase = Phase::Headers;
    Clock::time_point start;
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
  void EnterPhase(MHD_Connection* connection, Phase phase);
  void Loop();
  // Milliseconds until the first deadline (or MHD's own time-out), at most `longest`.
  int WaitMilliseconds(int longest) const;
  void CloseOverdueConnections();

  HttpServerLimits limits_;
  Handler handler_;
  Log log_;
  MHD_Daemon* daemon_ = nullptr;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  // Touched only on the loop thread (and by Stop after it has ended).
  std::unordered_map<MHD_Connection*, Connection> connections_;
};

}  // namespace server
