#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A loopback TCP server for the failures a real HTTP server would not produce: it accepts every
// connection, reads what the client sends, and then never answers (Silent), hangs up (HangUp), or
// writes bytes that are not an HTTP reply and hangs up (Garbage).
class RawTcpServer {
 public:
  enum class Mode { Silent, HangUp, Garbage };

  explicit RawTcpServer(Mode mode) : mode_(mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("raw test server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~RawTcpServer() {
    stopping_ = true;
    thread_.join();
    for (int connection : held_) ::close(connection);
    ::close(listener_);
  }

  RawTcpServer(const RawTcpServer&) = delete;
  RawTcpServer& operator=(const RawTcpServer&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int accepted() const { return accepted_; }

 private:
  void Run() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      ++accepted_;
      Serve(connection);
    }
  }

  void Serve(int connection) {
    // The request line and headers come in one piece from a local client.
    char request[4096];
    pollfd readable{connection, POLLIN, 0};
    if (::poll(&readable, 1, 2000) > 0) {
      [[maybe_unused]] ssize_t read = ::recv(connection, request, sizeof request, 0);
    }
    if (mode_ == Mode::Silent) {
      held_.push_back(connection);
      return;
    }
    if (mode_ == Mode::Garbage) {
      const std::string garbage = "this is not HTTP\r\n\r\n";
      [[maybe_unused]] ssize_t sent = ::send(connection, garbage.data(), garbage.size(), MSG_NOSIGNAL);
    }
    ::close(connection);
  }

  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> accepted_ = 0;
  std::vector<int> held_;  // the server thread's, until the destructor has joined it
  std::thread thread_;
};

}  // namespace test_support
