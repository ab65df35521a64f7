// The game program itself against a server that has not answered yet when the game ends: it must end
// cleanly, with the request still in flight.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/services_engine/temp_dir.h"

extern char** environ;

namespace crosspromo_test {
namespace {

// The exit status, or -1 when the program did not end within `limit`.
int runGame(std::vector<std::string> args, const std::string& log, std::chrono::seconds limit) {
  args.insert(args.begin(), BM_GAME_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, BM_GAME_BINARY, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(GameRun, EndsCleanlyWithARequestInFlight) {
  LocalHttpServer host({{"/GetVersion.php", {"", true}}});
  TempDir dir;
  std::string log = dir.file("log.txt");
  int status = runGame({"--headless", "--skip-splash", "--frames", "120", "--prefs", dir.file("prefs.db"), "--set",
                        "server_base_url=" + host.url("/")},
                       log, std::chrono::seconds(120));
  EXPECT_EQ(status, 0) << readFile(log);
  EXPECT_NE(readFile(log).find("Set Default Data"), std::string::npos) << "the exchange had begun";
}

}  // namespace
}  // namespace crosspromo_test
