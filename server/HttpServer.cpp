#include "server/HttpServer.h"

// microhttpd.h needs the socket types first.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <microhttpd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace server {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";
// The loop wakes at least this often even when nothing is due.
constexpr int kLongestWaitMs = 1000;

std::string Format(const char* format, va_list args) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  std::string text(line);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The declared body length; none when the header is missing or not a plain number.
std::optional<std::size_t> DeclaredLength(MHD_Connection* connection) {
  const char* header =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  if (!header) return std::nullopt;
  const std::string_view text(header);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return length;
}

}  // namespace

// One request's method, path and body as they arrive.
struct HttpServer::Request {
  std::string method;
  std::string path;
  std::string body;
  bool tooLarge = false;
};

struct HttpServer::Callbacks {
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* data, std::size_t* size, void** request) {
    Request* state = static_cast<Request*>(*request);
    const bool keep = static_cast<HttpServer*>(self)->Receive(connection, url, method, data, size, state);
    *request = state;
    return keep ? MHD_YES : MHD_NO;
  }

  // Returns the request's context, which stays empty until its headers are in (OnRequest).
  static void* OnRequestLine(void* self, const char*, MHD_Connection* connection) {
    static_cast<HttpServer*>(self)->EnterPhase(connection, Phase::Headers);
    return nullptr;
  }

  static void OnRequestDone(void* self, MHD_Connection* connection, void** request,
                            MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*request);
    *request = nullptr;
    // A kept-alive connection now waits for its next request, under the same deadline as a new one.
    static_cast<HttpServer*>(self)->EnterPhase(connection, Phase::Idle);
  }

  static void OnConnection(void* self, MHD_Connection* connection, void**,
                           MHD_ConnectionNotificationCode event) {
    auto& server = *static_cast<HttpServer*>(self);
    if (event == MHD_CONNECTION_NOTIFY_STARTED) {
      server.Opened(connection);
    } else {
      server.Closed(connection);
    }
  }

  static void OnLog(void* self, const char* format, va_list args) {
    static_cast<HttpServer*>(self)->log_("http: " + Format(format, args));
  }
};

HttpServer::HttpServer(HttpServerLimits limits, Handler handler, Log log)
    : limits_(limits), handler_(std::move(handler)), log_(std::move(log)) {}

HttpServer::~HttpServer() {
  Stop();
}

int HttpServer::Start(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto idleSeconds = static_cast<unsigned>(
      std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::seconds>(limits_.headerTimeout).count()));
  // clang-format off
  daemon_ = MHD_start_daemon(
      MHD_USE_EPOLL | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &Callbacks::OnRequest, this,
      // First, so that the library's own messages about the options below come here too.
      MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::OnLog, this,
      MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
      MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::OnRequestLine, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::OnRequestDone, this,
      MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::OnConnection, this,
      // Both caps are ours (Opened), so that a new connection can take the place of an idle or slow one
      // first; the library's own leaves room for connections shut and not yet closed.
      MHD_OPTION_CONNECTION_LIMIT, limits_.maxConnections + limits_.spareConnections,
      // A client that stops reading its answer is dropped after this long without progress.
      MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds,
      MHD_OPTION_END);
  // clang-format on
  if (!daemon_) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) {
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    throw std::runtime_error("cannot create the server's wake-up event");
  }
  const int bound = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  stopping_ = false;
  thread_ = std::thread([this] { Loop(); });
  return bound;
}

void HttpServer::Stop() {
  if (!daemon_) return;
  stopping_ = true;
  const std::uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0 && errno != EAGAIN) log_("http: cannot wake the server loop");
  thread_.join();
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  ::close(wakeFd_);
  wakeFd_ = -1;
  connections_.clear();
  live_ = 0;
  liveByAddress_.clear();
}

void HttpServer::Loop() {
  const int epollFd = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
  while (!stopping_) {
    pollfd waits[2] = {{epollFd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(waits, 2, WaitMilliseconds(kLongestWaitMs)) < 0 && errno != EINTR) {
      log_("http: waiting for connections failed");
      return;
    }
    if (stopping_) return;
    MHD_run(daemon_);
    CloseOverdueConnections();
  }
}

int HttpServer::WaitMilliseconds(int longest) const {
  std::int64_t wait = longest;
  MHD_UNSIGNED_LONG_LONG libraryWait = 0;
  if (MHD_get_timeout(daemon_, &libraryWait) == MHD_YES) wait = std::min<std::int64_t>(wait, libraryWait);
  const Clock::time_point now = Clock::now();
  auto until = [&](Clock::time_point due) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    wait = std::min<std::int64_t>(wait, std::max<std::int64_t>(0, left));
  };
  for (const auto& [handle, connection] : connections_) {
    // A connection already shut down only waits for the library to close it.
    if (connection.phase == Phase::Answering || connection.fd < 0) continue;
    until(connection.start +
          (connection.phase == Phase::Body ? limits_.requestTimeout : limits_.headerTimeout));
    if (connection.phase != Phase::Idle && NeedsRoomFor(connection)) until(TooSlowAt(connection));
  }
  return static_cast<int>(wait);
}

void HttpServer::CloseOverdueConnections() {
  const Clock::time_point now = Clock::now();
  for (auto& [handle, connection] : connections_) {
    if (connection.phase == Phase::Answering || connection.fd < 0) continue;
    const bool body = connection.phase == Phase::Body;
    if (now < connection.start + (body ? limits_.requestTimeout : limits_.headerTimeout)) continue;
    // Said before the socket is shut, so the reason is in the log by the time the client sees it closed.
    // A kept-alive connection left idle until its deadline is routine, not worth a line.
    if (body) {
      log_("connection closed: the request did not arrive in time");
    } else if (connection.phase == Phase::Headers) {
      log_("connection closed: the request's headers did not arrive in time");
    }
    Shut(connection);
  }
  MakeRoom(nullptr, now);
}

void HttpServer::MakeRoom(const Connection* keep, Clock::time_point now) {
  while (NeedsRoom(live_, limits_.maxConnections) && CloseOneToMakeRoom(std::nullopt, false, keep, now)) {
  }
  for (const auto& [address, live] : liveByAddress_) {
    while (NeedsRoom(live, limits_.maxConnectionsPerClient) &&
           CloseOneToMakeRoom(address, false, keep, now)) {
    }
  }
}

bool HttpServer::CloseOneToMakeRoom(std::optional<std::uint32_t> address, bool evenInTime,
                                    const Connection* keep, Clock::time_point now) {
  Connection* idle = nullptr;
  Connection* behind = nullptr;
  for (auto& [handle, connection] : connections_) {
    if (connection.fd < 0 || &connection == keep || (address && connection.address != *address)) continue;
    if (connection.phase == Phase::Idle) {
      if (!idle || connection.start < idle->start) idle = &connection;
    } else if (connection.phase != Phase::Answering) {
      if (!behind || TooSlowAt(connection) < TooSlowAt(*behind)) behind = &connection;
    }
  }
  // The one idle longest goes first: its client has had its answers and opens another connection when
  // it needs one.
  if (idle) {
    Shut(*idle);
    return true;
  }
  if (!behind) return false;
  const bool tooSlow = TooSlowAt(*behind) <= now;
  if (!tooSlow && !evenInTime) return false;
  log_(tooSlow ? "connection closed to make room: the request arrived too slowly"
               : "connection closed to make room for a new one: this request was the furthest behind");
  Shut(*behind);
  return true;
}

bool HttpServer::NeedsRoomFor(const Connection& connection) const {
  const auto fromAddress = liveByAddress_.find(connection.address);
  return NeedsRoom(live_, limits_.maxConnections) ||
         (fromAddress != liveByAddress_.end() &&
          NeedsRoom(fromAddress->second, limits_.maxConnectionsPerClient));
}

bool HttpServer::NeedsRoom(unsigned live, unsigned cap) const {
  return live + limits_.spareConnections > cap;
}

HttpServer::Clock::time_point HttpServer::TooSlowAt(const Connection& connection) const {
  const auto bodyTime = std::chrono::microseconds(connection.bodyBytes * 1'000'000 /
                                                  std::max<std::size_t>(1, limits_.minBodyBytesPerSecond));
  return connection.began + limits_.slowRequestGrace + bodyTime;
}

void HttpServer::Shut(Connection& connection) {
  // The library closes the connection once it sees the socket shut; it is still open now (its closing
  // would have removed it from the list), so the descriptor is still this connection's.
  ::shutdown(connection.fd, SHUT_RDWR);
  connection.fd = -1;
  --live_;
  --liveByAddress_[connection.address];
}

void HttpServer::Opened(MHD_Connection* handle) {
  const MHD_ConnectionInfo* fd = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_CONNECTION_FD);
  const MHD_ConnectionInfo* client = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  std::uint32_t address = 0;
  if (client && client->client_addr && client->client_addr->sa_family == AF_INET) {
    address = reinterpret_cast<const sockaddr_in*>(client->client_addr)->sin_addr.s_addr;
  }
  const Clock::time_point now = Clock::now();
  Connection& connection = connections_[handle] =
      Connection{fd ? fd->connect_fd : -1, address, Phase::Headers, now, now, 0};
  if (connection.fd < 0) return;
  ++live_;
  ++liveByAddress_[address];
  MakeRoom(&connection, now);
  // Full even so: rather than wait or be refused, a new connection takes the place of the request
  // furthest behind. Only a server busy answering every other connection turns it away.
  if (live_ > limits_.maxConnections && !CloseOneToMakeRoom(std::nullopt, true, &connection, now)) {
    log_("connection refused: the server is full");
    Shut(connection);
  } else if (liveByAddress_[address] > limits_.maxConnectionsPerClient &&
             !CloseOneToMakeRoom(address, true, &connection, now)) {
    log_("connection refused: its address holds as many connections as it may");
    Shut(connection);
  }
}

void HttpServer::Closed(MHD_Connection* handle) {
  const auto found = connections_.find(handle);
  if (found == connections_.end()) return;
  const std::uint32_t address = found->second.address;
  // Closed by the client or the library: its place is free now (its descriptor may already be gone).
  if (found->second.fd >= 0) {
    --live_;
    --liveByAddress_[address];
  }
  connections_.erase(found);
  if (liveByAddress_[address] == 0) liveByAddress_.erase(address);
}

void HttpServer::EnterPhase(MHD_Connection* connection, Phase phase) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  Connection& entry = found->second;
  const Clock::time_point now = Clock::now();
  // The body's deadline counts from the same start as the headers'.
  if (phase == Phase::Idle) entry.start = now;
  // A new connection's request began when it opened; a kept-alive one's with its request line.
  if (phase == Phase::Headers && entry.phase == Phase::Idle) entry.began = now;
  if (phase == Phase::Body) entry.bodyBytes = 0;
  entry.phase = phase;
}

bool HttpServer::Receive(MHD_Connection* connection, const char* url, const char* method, const char* data,
                         std::size_t* size, Request*& request) {
  if (!request) {
    request = new Request{method, url, {}, false};
    EnterPhase(connection, Phase::Body);
    const std::optional<std::size_t> declared = DeclaredLength(connection);
    if (declared && *declared > limits_.maxBodyBytes) {
      return Answer(connection, *request, {413, "request body too large"}, true);
    }
    return true;
  }
  if (*size != 0) {
    if (!request->tooLarge && request->body.size() + *size > limits_.maxBodyBytes) {
      request->tooLarge = true;
      std::string().swap(request->body);
    }
    if (!request->tooLarge) request->body.append(data, *size);
    if (const auto found = connections_.find(connection); found != connections_.end()) {
      found->second.bodyBytes += *size;
    }
    *size = 0;
    return true;
  }
  if (request->tooLarge) return Answer(connection, *request, {413, "request body too large"}, true);
  return Answer(connection, *request,
                handler_(HttpRequest{request->method, request->path, std::move(request->body)}), false);
}

bool HttpServer::Answer(MHD_Connection* connection, const Request& request, const HttpAnswer& answer,
                        bool close) {
  EnterPhase(connection, Phase::Answering);
  log_(request.method + " " + request.path + " " + std::to_string(answer.status));
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return false;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, kTextType);
  // The rest of an oversize body is still on its way: close rather than read it as the next request.
  if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  return queued == MHD_YES;
}

}  // namespace server
