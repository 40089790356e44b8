#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

// A cpp-httplib server on a free loopback port for the HTTP client's tests; the test adds routes
// through server() before Start().
class HttpTestServer {
 public:
  explicit HttpTestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    // One request per connection, so stopping never waits on an idle kept-alive connection; the
    // timeout is how long a new connection may take to send its first request (0 would race it).
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(5);
  }
  ~HttpTestServer() { Stop(); }

  httplib::Server& server() { return *server_; }

  int Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};
