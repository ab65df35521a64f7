// The game program on a preference store that another copy of the game holds locked: what it could not write
// is written on a later frame once the lock goes, while the game runs on, not only when it exits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs.h"
#include "tests/app/game_process.h"
#include "tests/services_engine/store_lock.h"
#include "tests/support/wait_for.h"

namespace {

// The integer stored under `key`, read as another process would.
std::optional<int> storedInt(const std::string& path, const char* key) {
  eng::Prefs store;
  if (!store.open(path) || !store.has(key)) return std::nullopt;
  return store.getInt(key, -1);
}

TEST(LockedStoreRun, KeptWritesLandOnALaterFrameWhileTheGameRuns) {
  TempDir dir;
  const std::string path = dir.file("prefs.db"), output = dir.file("output.txt");
  storedInt(path, "one");  // the store exists, as after an earlier run
  StoreLock lock(path);
  ASSERT_TRUE(lock.held());

  // A level opened from the command line writes the first-run records at once; its help then waits for ever.
  KilledAtTheEnd game{spawnGameProgram({"--headless", "--level", "1", "--prefs", path, "--seconds", "100000"}, output)};
  ASSERT_GT(game.pid, 0);
  ASSERT_TRUE(testsupport::waitFor([&] { return readFile(output).find("kept to try again") != std::string::npos; }))
      << "the write meets the lock and is kept:\n" << readFile(output);
  EXPECT_FALSE(storedInt(path, "one").has_value()) << "the lock keeps the write out";

  ASSERT_TRUE(lock.release());
  EXPECT_TRUE(testsupport::waitFor([&] { return storedInt(path, "one") == 1; }))
      << "the kept write never reached the store while the game ran:\n" << readFile(output);
}

}  // namespace
