// The game program folds its preference store's log into the file while it stands still, not inside the
// write of a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs.h"
#include "tests/app/game_process.h"
#include "tests/support/wait_for.h"

namespace fs = std::filesystem;

namespace {

// An earlier run wrote much and was killed: its values are in the log, which the game finds long at its
// first write (the first records of a level) and folds while the level's help waits.
TEST(StoreLogRun, ALongLogIsFoldedWhileTheGameStandsStill) {
  TempDir dir;
  const std::string path = dir.file("prefs.db"), output = dir.file("output.txt");
  pid_t writer = fork();
  if (writer == 0) {
    eng::Prefs store;
    if (!store.open(path)) _exit(1);
    for (int i = 0; !store.logWantsFolding(); ++i)
      store.setString("text" + std::to_string(i), std::string(25 * 1024, char('a' + i % 20)));
    _exit(0);  // as a kill would: nothing folds the log at exit
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const uintmax_t fileBytes = fs::file_size(path);
  ASSERT_GT(fs::file_size(path + "-wal"), uintmax_t(2) << 20);

  KilledAtTheEnd game{spawnGameProgram({"--headless", "--level", "1", "--prefs", path, "--seconds", "100000"}, output)};
  ASSERT_GT(game.pid, 0);
  EXPECT_TRUE(testsupport::waitFor([&] { return fs::file_size(path) > fileBytes + (uintmax_t(2) << 20); }))
      << "the log was never folded while the game ran:\n" << readFile(output);
}

}  // namespace
