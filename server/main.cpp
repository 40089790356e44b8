#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/ServerCommandLine.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = server::ParseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                                std::getenv("GAME_CLOUD_SIGN_TEXT"), error);
  if (!options) {
    std::fprintf(stderr, "game_server: %s\n%s", error.c_str(), server::kServerUsage);
    return 2;
  }
  // Signals are taken by sigwait below; blocked before any thread starts so that none of them gets one.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    server::GameServer gameServer(std::move(*options));
    const int port = gameServer.Start();
    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    gameServer.Stop();
    std::fprintf(stderr, "game_server: stopped\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game_server: %s\n", e.what());
    return 1;
  }
  return 0;
}
