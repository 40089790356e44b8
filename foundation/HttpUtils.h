#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace platform {
enum class HttpFailure;
}

// Form fields in the order the sender adds them; numbers go as decimal text.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

// A reply body: its text when it decodes as UTF-8, else its raw bytes.
struct HttpBody {
  bool isText = true;
  std::string text;
  std::vector<std::uint8_t> bytes;
};

// The game's only network code: one request to the game server, its outcome delivered to a
// callback on the main thread in a later frame (also when the request fails at once). Every
// address must be https, except the local server on this machine (plain http to loopback).
//
// The callback may run after its sender is gone (a closed window, a new scene). Capture an
// engine::Ref and test it first, or wrap the callback with HttpUtils::WhileAlive:
//   HttpUtils::Post(Param::domain() + "/Common/Time", {},
//                   HttpUtils::WhileAlive(engine::RefTo(this), [this](auto& err, auto& body) { ... }));
// Bodies, tokens and keys never go to the log. A failure reaches the callback as a short sentence
// for the player, one per kind of failure; the transport's own reason goes to the log.
class HttpUtils {
 public:
  static constexpr const char* kNoConnectionText = "无法连接服务器，请检查网络后再试。";
  static constexpr const char* kTimedOutText = "连接服务器超时，请稍后再试。";
  static constexpr const char* kServerErrorText = "服务器出错了，请稍后再试。";
  static constexpr const char* kBadReplyText = "服务器返回的数据有误，请稍后再试。";
  static std::string FailureText(platform::HttpFailure failure);

  // Exactly one is set: err (what the player is told of the failure) or body.
  using OnHttpCompleted =
      std::function<void(const std::optional<std::string>& err, const std::optional<HttpBody>& body)>;

  // A form post (application/x-www-form-urlencoded, UTF-8). A null callback drops the reply.
  static void Post(const std::string& url, const HttpForm& form, OnHttpCompleted OnCompleted);
  // A GET of url, with "?" and param appended when param is set.
  static void Get(const std::string& url, const std::optional<std::string>& param,
                  OnHttpCompleted OnCompleted);
  // A JSON post to url (with "?" and param appended when set).
  static void Post(const std::string& url, const std::optional<std::string>& param,
                   const std::string& jsonBody, OnHttpCompleted OnCompleted);

  // The callback, run only while `owner` still exists.
  template <class T>
  static OnHttpCompleted WhileAlive(engine::Ref<T> owner, OnHttpCompleted callback) {
    return [owner, callback = std::move(callback)](const std::optional<std::string>& err,
                                                   const std::optional<HttpBody>& body) {
      if (owner && callback) callback(err, body);
    };
  }
};
