#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace platform::sdl::testing {

// A private X server for one test: Xvfb picks a free display itself (-displayfd) and says when it
// accepts connections; the destructor stops it and restores DISPLAY.
class XvfbServer {
 public:
  static bool Installed() { return std::filesystem::exists("/usr/bin/Xvfb"); }

  XvfbServer() {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    std::string fd = std::to_string(pipe[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                          "800x1000x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end must survive exec in the child; nothing else of ours should.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], pipe[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid_, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
      pid_ = -1;
      ::close(pipe[0]);
      return;
    }
    display_ = ReadDisplay(pipe[0]);
    ::close(pipe[0]);
    if (display_.empty()) return;
    if (const char* previous = std::getenv("DISPLAY")) previousDisplay_ = previous;
    hadDisplay_ = std::getenv("DISPLAY") != nullptr;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }

  ~XvfbServer() {
    if (!display_.empty()) {
      if (hadDisplay_) {
        ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
      } else {
        ::unsetenv("DISPLAY");
      }
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  // Xvfb writes "N\n" once it is ready; give it ten seconds.
  static std::string ReadDisplay(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (::poll(&waiting, 1, 10000) == 1) {
      char c = 0;
      if (::read(fd, &c, 1) != 1) break;
      if (c == '\n') return ":" + number;
      number += c;
    }
    return {};
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace platform::sdl::testing
