#pragma once
// The shared play-scene harness (a fresh in-memory preference store, the run's state as at app start, a
// world), Arcade selected, and the level records read and written as the game does.
#include <string>
#include <vector>

#include "common/Player.h"
#include "tests/support/play_scene_test.h"

class RecordsTest : public testsupport::PlaySceneTest {
 protected:
  RecordsTest();
  ~RecordsTest() override;

  static void storeData(const std::string& text);
  static std::string storedData();
  // PlayerUtils().Load() into DataLoader::MyData, which it also returns.
  static const std::vector<Player>& loadMyData();
  // Lines logged since the test began that mention damaged records.
  int damageLines() const;
};
