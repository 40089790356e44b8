#include "foundation/HttpUtils.h"

#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/HttpClient.h"

namespace {

platform::HttpClient& Client() {
  static platform::HttpClient client;
  return client;
}

std::string WithParam(const std::string& url, const std::optional<std::string>& param) {
  return param ? url + "?" + *param : url;
}

HttpBody ToBody(platform::HttpResponse&& response) {
  HttpBody body;
  body.isText = response.isText;
  if (response.isText) {
    body.text = std::move(response.body);
  } else {
    body.bytes.assign(response.body.begin(), response.body.end());
  }
  return body;
}

// Runs on the client's worker thread: hand the outcome to the main thread.
platform::HttpClient::Completion Deliver(HttpUtils::OnHttpCompleted onCompleted, bool logReplyKind) {
  return [onCompleted = std::move(onCompleted), logReplyKind](platform::HttpResponse response) {
    std::optional<std::string> err;
    std::optional<HttpBody> body;
    if (response.ok()) {
      body = ToBody(std::move(response));
    } else {
      err = std::move(response.error);
    }
    engine::PostToMainThread([onCompleted, err = std::move(err), body = std::move(body), logReplyKind] {
      if (logReplyKind && body) {
        engine::Log("http reply: " + std::string(body->isText ? "text, " : "bytes, ") +
                    std::to_string(body->isText ? body->text.size() : body->bytes.size()) + " bytes");
      }
      if (onCompleted) onCompleted(err, body);
    });
  };
}

}  // namespace

void HttpUtils::Post(const std::string& url, const HttpForm& form, OnHttpCompleted OnCompleted) {
  Client().Send(platform::HttpRequest::Form(url, form), Deliver(std::move(OnCompleted), false));
}

void HttpUtils::Get(const std::string& url, const std::optional<std::string>& param,
                    OnHttpCompleted OnCompleted) {
  Client().Send(platform::HttpRequest::Get(WithParam(url, param)), Deliver(std::move(OnCompleted), false));
}

void HttpUtils::Post(const std::string& url, const std::optional<std::string>& param,
                     const std::string& jsonBody, OnHttpCompleted OnCompleted) {
  // The reply's kind and size are logged, never its content.
  Client().Send(platform::HttpRequest::Json(WithParam(url, param), jsonBody),
                Deliver(std::move(OnCompleted), true));
}
