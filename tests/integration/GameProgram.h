#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

// One run of the real game program: its exit status and everything it printed.
struct GameRun {
  int status = -1;
  std::string output;
};

// Runs the real game program with the arguments; `environment` adds NAME=value variables and
// `removed` names variables the game does not inherit. Both output streams go to one file, in the
// order they were written, kept in `scratch`.
inline GameRun RunGame(const std::filesystem::path& scratch, std::vector<std::string> arguments,
                       const std::vector<std::string>& environment = {},
                       const std::vector<std::string>& removed = {}) {
  const std::filesystem::path outputFile = scratch / "output.txt";
  const std::string game = GAME_BINARY_DIR "/app/game";
  arguments.insert(arguments.begin(), game);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  std::vector<char*> envp;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry(*variable);
    const std::string_view name = entry.substr(0, entry.find('='));
    if (std::find(removed.begin(), removed.end(), name) == removed.end()) envp.push_back(*variable);
  }
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  GameRun run;
  if (posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outputFile, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

// Runs the game headless with the script against a server, in a data folder; `environment` adds
// GAME_<KEY>=value settings. The script and the output are kept in `scratch`.
inline GameRun PlayGame(const std::filesystem::path& scratch, const std::string& backend,
                        const std::string& serverUrl, const std::string& dataDir, const std::string& script,
                        const std::vector<std::string>& environment = {}) {
  const std::filesystem::path scriptFile = scratch / "run.script";
  std::ofstream(scriptFile, std::ios::binary) << script;
  std::filesystem::create_directories(dataDir);
  return RunGame(
      scratch,
      {"--backend", backend, "--data-dir", dataDir, "--server", serverUrl, "--script", scriptFile.string()},
      environment);
}
