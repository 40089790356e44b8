#include "foundation/HttpUtils.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "foundation/Param.h"
#include "platform/HttpClient.h"

namespace {

platform::HttpClientOptions ClientOptions() {
  platform::HttpClientOptions options;
  options.totalTimeout = Param::HttpTimeout();
  options.connectTimeout = std::min(options.connectTimeout, options.totalTimeout);
  return options;
}

// Created on the first request, after the settings are fixed.
platform::HttpClient& Client() {
  static platform::HttpClient client(ClientOptions());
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

// Runs on the client's worker thread: hand the outcome to the main thread. The player is told
// the kind of failure; the transport's own words go to the log.
platform::HttpClient::Completion Deliver(const platform::HttpRequest& request,
                                         HttpUtils::OnHttpCompleted onCompleted, bool logReplyKind) {
  std::string what = request.method + " " + platform::UrlForLog(request.url);
  return [onCompleted = std::move(onCompleted), logReplyKind,
          what = std::move(what)](platform::HttpResponse response) {
    std::optional<std::string> err;
    std::optional<HttpBody> body;
    if (response.ok()) {
      body = ToBody(std::move(response));
    } else {
      engine::LogWarning("http: " + what + " failed: " + response.error);
      err = HttpUtils::FailureText(response.failure);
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

void Send(platform::HttpRequest request, HttpUtils::OnHttpCompleted onCompleted, bool logReplyKind) {
  platform::HttpClient::Completion done = Deliver(request, std::move(onCompleted), logReplyKind);
  Client().Send(std::move(request), std::move(done));
}

}  // namespace

std::string HttpUtils::FailureText(platform::HttpFailure failure) {
  switch (failure) {
    case platform::HttpFailure::TimedOut:
      return kTimedOutText;
    case platform::HttpFailure::ServerError:
      return kServerErrorText;
    case platform::HttpFailure::BadReply:
      return kBadReplyText;
    case platform::HttpFailure::None:
    case platform::HttpFailure::NoConnection:
      break;
  }
  return kNoConnectionText;
}

void HttpUtils::Post(const std::string& url, const HttpForm& form, OnHttpCompleted OnCompleted) {
  Send(platform::HttpRequest::Form(url, form), std::move(OnCompleted), false);
}

void HttpUtils::Get(const std::string& url, const std::optional<std::string>& param,
                    OnHttpCompleted OnCompleted) {
  Send(platform::HttpRequest::Get(WithParam(url, param)), std::move(OnCompleted), false);
}

void HttpUtils::Post(const std::string& url, const std::optional<std::string>& param,
                     const std::string& jsonBody, OnHttpCompleted OnCompleted) {
  // The reply's kind and size are logged, never its content.
  Send(platform::HttpRequest::Json(WithParam(url, param), jsonBody), std::move(OnCompleted), true);
}
