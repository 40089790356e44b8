#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

namespace test_support {

// How work run in a child process ended.
struct ChildOutcome {
  static constexpr int kThrew = 3;  // the exit status of a child whose work threw

  bool finished = false;  // the work returned and the child exited
  bool timedOut = false;  // killed at the time limit
  int signal = 0;         // the signal that ended the child, if one did
  int exitStatus = 0;
  std::string output;  // what the work returned

  std::string Describe() const {
    if (timedOut) return "did not finish in time and was killed";
    if (signal != 0) return "was ended by signal " + std::to_string(signal);
    if (exitStatus == kThrew) return "threw: " + output;
    if (!finished) return "exited with status " + std::to_string(exitStatus);
    return "finished: " + output;
  }
};

namespace child_process_detail {

// Lets the child use a little more memory than it holds at the fork, so that a read growing without
// end fails there instead of exhausting the machine.
inline void CapMemory(size_t extraBytes) {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  if (!(statm >> pages)) return;
  const rlim_t most = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + extraBytes;
  const rlimit limit{most, most};
  ::setrlimit(RLIMIT_AS, &limit);
}

inline void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

// Everything the child sends until it closes the pipe; false when the time limit came first.
inline bool ReadUntilClosed(int fd, std::chrono::steady_clock::time_point deadline, std::string& received) {
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int count = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    received.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace child_process_detail

// Runs work in a forked child and hands back the text it returns. A child still running at the time
// limit is killed, so a test of something that could block or run without end fails instead of
// hanging. The work must not use test assertions: they would be reported in the child and lost.
inline ChildOutcome RunInChild(const std::function<std::string()>& work,
                               std::chrono::seconds limit = std::chrono::seconds(10)) {
  ChildOutcome outcome;
  int channel[2];
  if (::pipe(channel) != 0) return outcome;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return outcome;
  }
  if (child == 0) {
    ::close(channel[0]);
    child_process_detail::CapMemory(size_t{512} << 20);
    // An exception must not unwind into the test runner, which would go on running tests here.
    try {
      child_process_detail::WriteAll(channel[1], work());
    } catch (const std::exception& fault) {
      child_process_detail::WriteAll(channel[1], fault.what());
      ::_exit(ChildOutcome::kThrew);
    } catch (...) {
      ::_exit(ChildOutcome::kThrew);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  const bool closed = child_process_detail::ReadUntilClosed(
      channel[0], std::chrono::steady_clock::now() + limit, outcome.output);
  ::close(channel[0]);
  if (!closed) {
    outcome.timedOut = true;
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  outcome.finished = !outcome.timedOut && WIFEXITED(status) && outcome.exitStatus == 0;
  return outcome;
}

}  // namespace test_support
