#include "tools/ServerCrowd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

using namespace std::chrono_literals;

const std::string kKeptAliveRequest =
    "POST /Tavrin/VersionCode HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
// Long enough that a byte a second outlasts any run of the tool.
constexpr std::size_t kSlowBodyBytes = 300;
const std::string kSlowBodyHeaders =
    "POST /Tavrin/Login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: " +
    std::to_string(kSlowBodyBytes) + "\r\n\r\n";
// A connection the server closed is opened again after this.
constexpr auto kReconnectDelay = 10ms;
constexpr auto kLongestPoll = 50ms;

sockaddr_in Loopback(const std::string& address, int port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address.c_str(), &result.sin_addr);
  return result;
}

}  // namespace

ServerCrowd::ServerCrowd(int port, Plan plan) : port_(port), plan_(std::move(plan)) {
  members_.resize(static_cast<std::size_t>(plan_.connections));
  const Clock::time_point now = Clock::now();
  for (std::size_t i = 0; i < members_.size(); ++i) {
    members_[i].address = plan_.addresses[i % plan_.addresses.size()];
    members_[i].due =
        plan_.kind == Kind::KeptAlive ? now + plan_.interval * static_cast<int>(i) / plan_.connections : now;
  }
  thread_ = std::thread([this] { Run(); });
}

ServerCrowd::~ServerCrowd() {
  stopping_ = true;
  thread_.join();
  for (Member& member : members_) {
    if (member.fd >= 0) ::close(member.fd);
  }
}

void ServerCrowd::Run() {
  std::vector<pollfd> waits;
  std::vector<Member*> waiting;
  while (!stopping_) {
    Clock::time_point now = Clock::now();
    Clock::time_point next = now + kLongestPoll;
    waits.clear();
    waiting.clear();
    for (Member& member : members_) {
      if (member.fd < 0 && member.due <= now) Connect(member, now);
      if (member.fd >= 0 && !member.connecting && member.due <= now) Act(member, now);
      if (member.fd >= 0) {
        waits.push_back({member.fd, static_cast<short>(member.connecting ? POLLOUT : POLLIN), 0});
        waiting.push_back(&member);
      }
      next = std::min(next, member.due);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    if (::poll(waits.data(), waits.size(), static_cast<int>(std::max<std::int64_t>(0, wait))) <= 0) continue;
    now = Clock::now();
    for (std::size_t i = 0; i < waits.size(); ++i) {
      Member& member = *waiting[i];
      if (waits[i].revents == 0 || member.fd < 0) continue;
      if (member.connecting) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(member.fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
          Drop(member, now);
          continue;
        }
        member.connecting = false;
        ++open_;
        Act(member, now);
        continue;
      }
      char scratch[4096];
      const ssize_t got = ::recv(member.fd, scratch, sizeof scratch, MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) Drop(member, now);
    }
  }
}

void ServerCrowd::Connect(Member& member, Clock::time_point now) {
  member.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const sockaddr_in from = Loopback(member.address, 0);
  const sockaddr_in to = Loopback("127.0.0.1", port_);
  if (member.fd < 0 || ::bind(member.fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
      (::connect(member.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 &&
       errno != EINPROGRESS)) {
    if (member.fd >= 0) ::close(member.fd);
    member.fd = -1;
    member.due = now + kReconnectDelay;
    return;
  }
  member.connecting = true;
  member.bodyLeft = 0;
}

void ServerCrowd::Drop(Member& member, Clock::time_point now) {
  if (!member.connecting) --open_;
  ++closed_;
  ::close(member.fd);
  member.fd = -1;
  member.connecting = false;
  member.due = now + kReconnectDelay;
}

void ServerCrowd::Act(Member& member, Clock::time_point now) {
  member.due = now + plan_.interval;
  if (plan_.kind == Kind::KeptAlive) {
    Send(member, kKeptAliveRequest, now);
  } else if (member.bodyLeft == 0) {
    // The headers of a new request, the previous one (if any) having been sent in full.
    if (Send(member, kSlowBodyHeaders, now)) member.bodyLeft = kSlowBodyBytes;
  } else if (Send(member, "a", now)) {
    --member.bodyLeft;
  }
}

bool ServerCrowd::Send(Member& member, const std::string& bytes, Clock::time_point now) {
  if (::send(member.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) return true;
  if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
  Drop(member, now);
  return false;
}
