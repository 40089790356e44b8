#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace server_test {

// A plain TCP connection to the server, for clients that misbehave on purpose (slow, silent, many).
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  // False once the server has closed its side.
  bool Send(std::string_view bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0; }

  // Whatever arrives until the server closes the connection or `limit` passes without it closing.
  // `closed` tells which.
  std::string ReadUntilClosed(std::chrono::milliseconds limit, bool& closed) {
    std::string received;
    closed = false;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!closed) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) {
        closed = true;
      } else {
        received.append(buffer, static_cast<size_t>(got));
      }
    }
    return received;
  }

  // True when the server closes the connection within `limit` (anything it sends first is dropped).
  bool ClosedWithin(std::chrono::milliseconds limit) {
    bool closed = false;
    ReadUntilClosed(limit, closed);
    return closed;
  }

 private:
  int fd_;
  bool connected_ = false;
};

}  // namespace server_test
