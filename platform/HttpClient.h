#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
class AwaitedWork;
}

namespace platform {

// Form fields in the order they are sent.
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded: each byte of the UTF-8 names and values other than
// A-Z a-z 0-9 - . _ ~ is percent-encoded (so '&', '=', '+', '#' and spaces survive exactly).
std::string EncodeForm(const HttpFormFields& fields);

struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::string contentType;  // POST only
  std::string body;

  static HttpRequest Form(std::string url, const HttpFormFields& fields);
  static HttpRequest Json(std::string url, std::string json);
  static HttpRequest Get(std::string url);
};

// Why a request failed, in the words a player would understand.
enum class HttpFailure {
  None,
  NoConnection,  // the server could not be reached (address refused, name, connection, TLS)
  TimedOut,      // no complete reply within the time-out
  ServerError,   // the server answered with an HTTP error status
  BadReply,      // the reply was not a usable HTTP reply (malformed, empty, too large)
};

struct HttpResponse {
  // Empty on success; otherwise the transport's failure or the HTTP error status, never the body.
  std::string error;
  HttpFailure failure = HttpFailure::None;
  long status = 0;  // 0 when no reply arrived
  std::string body;
  // True when the body decodes as UTF-8 (and no other charset is declared).
  bool isText = false;

  bool ok() const { return error.empty(); }
};

struct HttpClientOptions {
  std::chrono::milliseconds connectTimeout{15000};
  // The request's own time-out, sending included; headless frames wait for a reply at most this long.
  std::chrono::milliseconds totalTimeout{60000};
  std::size_t maxReplyBytes = 16u << 20;
};

// Where requests may go: https anywhere (certificates verified), plain http only to this machine
// (127.0.0.0/8, ::1, localhost). Returns the reason for a refusal, or the empty text.
std::string RefuseUrl(const std::string& url);

// The address as the log may show it: no user name or password (everything up to the last "@" of the
// authority, however the address is spelled), no query or fragment (they may carry values), and
// control characters escaped.
std::string UrlForLog(std::string_view url);

// An HTTP client on libcurl that runs every transfer on a worker thread of its own (the multi
// interface), so sending never blocks the caller. Requests overlap and complete independently.
// Each request is awaited work (engine/AwaitedWork.h) from Send until its completion has returned.
class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;

  explicit HttpClient(HttpClientOptions options = {});
  // Stops the worker; transfers still in flight are abandoned and their completions never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Returns at once. `done` runs once, on the worker thread, with the reply or the failure
  // (a refused address fails without anything being sent).
  void Send(HttpRequest request, Completion done);

 private:
  struct Transfer;
  struct Pending {
    HttpRequest request;
    Completion done;
    std::shared_ptr<engine::AwaitedWork> work;
  };

  void Run();
  void StartQueued();
  void FinishDone();
  static void Complete(const Completion& done, HttpResponse response,
                       const std::shared_ptr<engine::AwaitedWork>& work);

  HttpClientOptions options_;
  void* multi_ = nullptr;  // CURLM*; curl stays out of this header
  std::mutex mutex_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread worker_;
};

}  // namespace platform
