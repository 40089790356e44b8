#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A game server whose replies the test writes: each path answers with the body (and status) set for
// it, and every request is recorded with its form fields in the order they were sent.
class MenuServerStub {
 public:
  struct Request {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
  };

  MenuServerStub() {
    server_.set_keep_alive_max_count(1);
    server_.set_keep_alive_timeout(5);
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      requests_.push_back({req.path, Fields(req)});
      auto reply = replies_.find(req.path);
      if (reply == replies_.end()) {
        res.status = 404;
        return;
      }
      res.status = reply->second.first;
      res.set_content(reply->second.second, "text/plain; charset=utf-8");
    });
    Reply("/Tavrin/VersionCode", "20");
  }
  ~MenuServerStub() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int Start() {
    const int port = server_.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("stub server cannot bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
  }

  void Reply(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    replies_[path] = {status, std::move(body)};
  }

  std::vector<Request> Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Request> matching;
    for (const Request& request : requests_)
      if (request.path == path) matching.push_back(request);
    return matching;
  }
  size_t Count(const std::string& path) { return Requests(path).size(); }

 private:
  static std::vector<std::pair<std::string, std::string>> Fields(const httplib::Request& req) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start < req.body.size()) {
      size_t end = req.body.find('&', start);
      if (end == std::string::npos) end = req.body.size();
      const std::string pair = req.body.substr(start, end - start);
      const std::string key = pair.substr(0, pair.find('='));
      fields.emplace_back(key, req.get_param_value(key));
      start = end + 1;
    }
    return fields;
  }

  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> replies_;
  std::vector<Request> requests_;
};
