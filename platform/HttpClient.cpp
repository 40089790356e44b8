#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/AwaitedWork.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace platform {
namespace {

CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}

// libcurl wants one global initialisation before any handle exists.
void InitCurlOnce() {
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) throw std::runtime_error("libcurl initialisation failed");
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.a.b.c, four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 2;  // "127" and the part after its dot
  int digits = 0;
  for (char c : host.substr(4)) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts, digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 4 && digits > 0;
}

// A declared charset other than UTF-8 (or its ASCII subset) means the body is not our text.
bool CharsetIsUtf8(const char* contentType) {
  if (!contentType) return true;
  const std::string type = Lower(contentType);
  const size_t at = type.find("charset=");
  if (at == std::string::npos) return true;
  std::string charset = type.substr(at + 8);
  charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
  charset = charset.substr(0, charset.find_first_of("; "));
  return charset == "utf-8" || charset == "utf8" || charset == "us-ascii";
}

// The transport gives its own time-out first; the wait for it ends a little later.
constexpr std::chrono::milliseconds kAwaitGrace{5000};

HttpFailure FailureOf(CURLcode result, bool tooLarge) {
  if (tooLarge) return HttpFailure::BadReply;
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9 reply, a redirect to plain http
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return HttpFailure::BadReply;
    default:
      return HttpFailure::NoConnection;
  }
}

HttpResponse Failed(std::string error, HttpFailure failure) {
  HttpResponse response;
  response.error = std::move(error);
  response.failure = failure;
  return response;
}

}  // namespace

std::string EncodeForm(const HttpFormFields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string body;
  auto append = [&body](const std::string& text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
        body += c;
      } else {
        body += '%';
        body += kHex[byte >> 4];
        body += kHex[byte & 0x0F];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    append(name);
    body += '=';
    append(value);
  }
  return body;
}

HttpRequest HttpRequest::Form(std::string url, const HttpFormFields& fields) {
  return HttpRequest{"POST", std::move(url), "application/x-www-form-urlencoded", EncodeForm(fields)};
}

HttpRequest HttpRequest::Json(std::string url, std::string json) {
  return HttpRequest{"POST", std::move(url), "application/json", std::move(json)};
}

HttpRequest HttpRequest::Get(std::string url) {
  return HttpRequest{"GET", std::move(url), "", ""};
}

std::string RefuseUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return "out of memory";
  std::string refusal;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    refusal = "not a valid address";
  } else if (Lower(scheme) == "https") {
  } else if (Lower(scheme) != "http") {
    refusal = std::string("the scheme ") + scheme + " is not supported";
  } else if (!IsLoopbackHost(Lower(host))) {
    refusal = "plain http is only allowed to this machine; use https";
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return refusal;
}

std::string UrlForLog(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t authority = scheme == std::string_view::npos ? 0 : scheme + 3;
  std::string_view rest = url.substr(authority);
  // The last "@" anywhere: a password may hold "/", "?" or "#" unencoded. An "@" further on only costs
  // the log some of the path.
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  return engine::EscapeControlCharacters(std::string(url.substr(0, authority)) + std::string(rest));
}

struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  Completion done;
  std::shared_ptr<engine::AwaitedWork> work;
  HttpResponse response;
  std::string reason;  // of the last status line
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t length = size * count;
    if (transfer->response.body.size() + length > transfer->maxBytes) {
      transfer->tooLarge = true;
      return 0;
    }
    transfer->response.body.append(data, length);
    return length;
  }

  // Keeps the reason phrase of the status line ("HTTP/1.1 500 Internal Server Error").
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      const size_t code = line.find(' ');
      const size_t reason = code == std::string::npos ? code : line.find(' ', code + 1);
      transfer->reason = reason == std::string::npos ? "" : line.substr(reason + 1);
      while (!transfer->reason.empty() &&
             (transfer->reason.back() == '\r' || transfer->reason.back() == '\n')) {
        transfer->reason.pop_back();
      }
    }
    return size * count;
  }
};

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl could not create a transfer set");
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(Multi(multi_));
  worker_.join();
  for (auto& transfer : active_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
  active_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void HttpClient::Send(HttpRequest request, Completion done) {
  auto work = std::make_shared<engine::AwaitedWork>("HTTP " + request.method + " " + request.url,
                                                    options_.totalTimeout + kAwaitGrace);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Pending{std::move(request), std::move(done), std::move(work)});
  }
  curl_multi_wakeup(Multi(multi_));
}

void HttpClient::Run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    StartQueued();
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    FinishDone();
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
}

void HttpClient::StartQueued() {
  std::deque<Pending> queued;
  {
    std::lock_guard lock(mutex_);
    queued.swap(queue_);
  }
  for (Pending& pending : queued) {
    if (std::string refused = RefuseUrl(pending.request.url); !refused.empty()) {
      Complete(
          pending.done,
          Failed("refused " + UrlForLog(pending.request.url) + ": " + refused, HttpFailure::NoConnection),
          pending.work);
      continue;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
      Complete(pending.done, Failed("out of memory", HttpFailure::NoConnection), pending.work);
      continue;
    }
    transfer->request = std::move(pending.request);
    transfer->done = std::move(pending.done);
    transfer->work = std::move(pending.work);
    transfer->maxBytes = options_.maxReplyBytes;
    CURL* easy = transfer->easy;
    const HttpRequest& request = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects may only lead to https, so a redirect cannot undo the address rule above.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    if (request.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      transfer->headers =
          curl_slist_append(transfer->headers, ("Content-Type: " + request.contentType).c_str());
      // No "Expect: 100-continue" round trip before large uploads.
      transfer->headers = curl_slist_append(transfer->headers, "Expect:");
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(Multi(multi_), easy);
    active_.push_back(std::move(transfer));
  }
}

void HttpClient::FinishDone() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(Multi(multi_), message->easy_handle);
    HttpResponse& response = transfer->response;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (result != CURLE_OK) {
      response.error = transfer->tooLarge
                           ? "reply larger than " + std::to_string(transfer->maxBytes) + " bytes"
                       : transfer->errorText[0] ? std::string(transfer->errorText)
                                                : std::string(curl_easy_strerror(result));
      response.failure = FailureOf(result, transfer->tooLarge);
    } else if (response.status >= 400) {
      response.error = "HTTP " + std::to_string(response.status) +
                       (transfer->reason.empty() ? "" : " " + transfer->reason);
      response.failure = HttpFailure::ServerError;
    }
    if (response.error.empty()) {
      const char* contentType = nullptr;
      curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &contentType);
      response.isText = CharsetIsUtf8(contentType) && engine::IsValidUtf8(response.body);
    } else {
      response.body.clear();
    }
    Completion done = std::move(transfer->done);
    std::shared_ptr<engine::AwaitedWork> work = std::move(transfer->work);
    HttpResponse finished = std::move(response);
    std::erase_if(active_, [transfer](const auto& entry) { return entry.get() == transfer; });
    Complete(done, std::move(finished), work);
  }
}

void HttpClient::Complete(const Completion& done, HttpResponse response,
                          const std::shared_ptr<engine::AwaitedWork>& work) {
  if (done) done(std::move(response));
  // Whatever the completion handed to the main thread is queued by now.
  if (work) work->End();
}

}  // namespace platform
