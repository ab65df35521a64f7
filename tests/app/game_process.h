#pragma once
// Runs the game program itself, as a player or a script would, and reports how it ended.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/services_engine/temp_dir.h"

extern char** environ;

struct GameRun {
  int status = -1;     // the exit status, -1 when it did not exit by itself
  std::string output;  // what it printed, stdout and stderr together
};

// The game program started with its output going to `outputFile`; its pid, or -1. `environment` entries set
// ("NAME=value") or remove ("NAME") variables of the test's own environment.
inline pid_t spawnGameProgram(const std::vector<std::string>& args, const std::string& outputFile,
                              const std::vector<std::string>& environment = {}) {
  std::vector<std::string> argv = {BM_GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (std::string& a : argv) argp.push_back(a.data());
  argp.push_back(nullptr);
  std::vector<std::string> env;
  for (const std::string& e : environment)
    if (e.find('=') != std::string::npos) env.push_back(e);
  for (char** e = environ; *e; ++e) {
    std::string_view name(*e, std::string_view(*e).find('='));
    bool replaced = false;
    for (const std::string& change : environment) replaced |= change.substr(0, change.find('=')) == name;
    if (!replaced) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs the game program to its end.
inline GameRun runGameProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
  TempDir dir;
  std::string outputFile = dir.file("output.txt");
  GameRun run;
  pid_t pid = spawnGameProgram(args, outputFile, environment);
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  run.output = readFile(outputFile);
  return run;
}

// A game program killed, not exited (nothing it does at exit runs), when the test is done with it, however
// the test ends.
struct KilledAtTheEnd {
  pid_t pid;
  ~KilledAtTheEnd() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};
