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

  static void OnRequestDone(void* self, MHD_Connection* connection, void** request,
                            MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*request);
    *request = nullptr;
    // A kept-alive connection now waits for its next request, under the same deadline as a new one.
    static_cast<HttpServer*>(self)->EnterPhase(connection, Phase::Headers);
  }

  static void OnConnection(void* self, MHD_Connection* connection, void**,
                           MHD_ConnectionNotificationCode event) {
    auto& server = *static_cast<HttpServer*>(self);
    if (event == MHD_CONNECTION_NOTIFY_STARTED) {
      server.Opened(connection);
    } else {
      server.connections_.erase(connection);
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
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::OnRequestDone, this,
      MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::OnConnection, this,
      MHD_OPTION_CONNECTION_LIMIT, limits_.maxConnections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.maxConnectionsPerClient,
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
  for (const auto& [handle, connection] : connections_) {
    // A connection already shut down only waits for the library to close it.
    if (connection.phase == Phase::Answering || connection.fd < 0) continue;
    const auto limit = connection.phase == Phase::Headers ? limits_.headerTimeout : limits_.requestTimeout;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(connection.start + limit - now).count();
    wait = std::min<std::int64_t>(wait, std::max<std::int64_t>(0, left));
  }
  return static_cast<int>(wait);
}

void HttpServer::CloseOverdueConnections() {
  const Clock::time_point now = Clock::now();
  for (auto& [handle, connection] : connections_) {
    if (connection.phase == Phase::Answering || connection.fd < 0) continue;
    const bool headers = connection.phase == Phase::Headers;
    if (now < connection.start + (headers ? limits_.headerTimeout : limits_.requestTimeout)) continue;
    // Said before the socket is shut, so the reason is in the log by the time the client sees it closed.
    log_(headers ? "connection closed: the request's headers did not arrive in time"
                 : "connection closed: the request did not arrive in time");
    // The library closes the connection once it sees the socket shut; it is still open now (its closing
    // would have removed it from the list), so the descriptor is still this connection's.
    ::shutdown(connection.fd, SHUT_RDWR);
    connection.fd = -1;
  }
}

void HttpServer::Opened(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  connections_[connection] = Connection{info ? info->connect_fd : -1, Phase::Headers, Clock::now()};
}

void HttpServer::EnterPhase(MHD_Connection* connection, Phase phase) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  // The body's deadline counts from the same start as the headers'.
  if (phase == Phase::Headers) found->second.start = Clock::now();
  found->second.phase = phase;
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
