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
// `from` is the client's own address: any of 127.0.0.0/8 reaches the server, so tests can be several
// clients.
class RawConnection {
 public:
  explicit RawConnection(int port, const char* from = "127.0.0.1")
      : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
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

  // One whole answer (up to the end of a body as long as its Content-Length), or what came of it before
  // the server closed the connection or `limit` passed.
  std::string ReadAnswer(std::chrono::milliseconds limit) {
    std::string received;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Complete(received)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd wait{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      received.append(buffer, static_cast<size_t>(got));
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
  static bool Complete(const std::string& answer) {
    const size_t headersEnd = answer.find("\r\n\r\n");
    const size_t length = answer.find("Content-Length: ");
    if (headersEnd == std::string::npos || length == std::string::npos || length > headersEnd) return false;
    return answer.size() >= headersEnd + 4 + std::stoul(answer.substr(length + 16));
  }

  int fd_;
  bool connected_ = false;
};

}  // namespace server_test
