// How long a new client waits for the game server while a crowd of cheap connections holds it.
// Start the server, then: server_crowd PORT SCENARIO [SECONDS]
//   kept-alive       520 kept-alive connections from three addresses, a valid request every 9 s each
//   slow-body        600 connections that send their headers, then the body a byte a second
//   slow-body-local  256 such connections from 127.0.0.1, the address the game shares
// Once the crowd is up, a new connection from another address (127.0.0.9) and one from the crowd's
// own first address ask for the server's time in turn for SECONDS (40 by default); the worst wait of
// each is printed. A measurement by hand: it takes real time, so it is no test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/ServerCrowd.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kProbeLimit = 10s;
constexpr auto kProbeGap = 100ms;
const char kOtherAddress[] = "127.0.0.9";

struct Scenario {
  std::string_view name;
  ServerCrowd::Plan plan;
  // Time for the crowd to take its places before the first probe.
  std::chrono::seconds warmUp;
};

std::optional<Scenario> FindScenario(std::string_view name) {
  const std::vector<std::string> three = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
  const Scenario scenarios[] = {
      {"kept-alive", {ServerCrowd::Kind::KeptAlive, 520, three, 9s}, 12s},
      {"slow-body", {ServerCrowd::Kind::SlowBody, 600, three, 1s}, 3s},
      {"slow-body-local", {ServerCrowd::Kind::SlowBody, 256, {"127.0.0.1"}, 1s}, 3s},
  };
  for (const Scenario& scenario : scenarios) {
    if (scenario.name == name) return scenario;
  }
  return std::nullopt;
}

// One POST /Common/Time on a new connection from `from`: the time until the whole answer is in, or
// nothing when no 200 answer came within the limit.
std::optional<Clock::duration> Probe(const std::string& from, int port) {
  const Clock::time_point start = Clock::now();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string request =
      "POST /Common/Time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  std::string answer;
  bool closed = false;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
      ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    while (!closed) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(start + kProbeLimit - Clock::now());
      pollfd wait{fd, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) {
        closed = true;
      } else {
        answer.append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  ::close(fd);
  if (!closed || !answer.starts_with("HTTP/1.1 200")) return std::nullopt;
  return Clock::now() - start;
}

struct Waits {
  int answered = 0;
  int failed = 0;
  Clock::duration worst{};

  void Add(std::optional<Clock::duration> wait) {
    if (!wait) {
      ++failed;
      return;
    }
    ++answered;
    worst = std::max(worst, *wait);
  }

  void Print(const char* who) const {
    std::printf("  %-28s %4d answered, %3d not answered within %lld s, worst %.1f ms\n", who, answered,
                failed, static_cast<long long>(std::chrono::seconds(kProbeLimit).count()),
                std::chrono::duration<double, std::milli>(worst).count());
  }
};

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  int seconds = 40;
  const std::optional<Scenario> scenario = argc >= 3 ? FindScenario(argv[2]) : std::nullopt;
  const std::string_view portText = argc >= 2 ? argv[1] : "";
  if (!scenario ||
      std::from_chars(portText.data(), portText.data() + portText.size(), port).ec != std::errc() ||
      (argc >= 4 && (seconds = std::atoi(argv[3])) <= 0)) {
    std::fprintf(stderr, "usage: server_crowd PORT kept-alive|slow-body|slow-body-local [SECONDS]\n");
    return 2;
  }
  ServerCrowd crowd(port, scenario->plan);
  std::this_thread::sleep_for(scenario->warmUp);
  std::printf("%.*s: %d connections open after %lld s\n", static_cast<int>(scenario->name.size()),
              scenario->name.data(), crowd.open(), static_cast<long long>(scenario->warmUp.count()));
  Waits other;
  Waits same;
  const std::string& crowdAddress = scenario->plan.addresses.front();
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    other.Add(Probe(kOtherAddress, port));
    same.Add(Probe(crowdAddress, port));
    std::this_thread::sleep_for(kProbeGap);
  }
  std::printf("over %d s, with %d crowd connections open at the end and %d closed or refused so far:\n",
              seconds, crowd.open(), crowd.closed());
  other.Print(("from another address " + std::string(kOtherAddress)).c_str());
  same.Print(("from the crowd's address " + crowdAddress).c_str());
  return 0;
}
