#include "tests/support/game_test.h"

#include <cmath>

#include "board/LevelFile.h"
#include "common/RunState.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "tests/support/test_support.h"

namespace testsupport {

GameTest::GameTest(uint32_t seed) : ownWorld_(std::make_unique<eng::World>()), world(*ownWorld_) {
  RunState::reset();
  eng::random().seed(seed);
  eng::installPrefs(std::make_unique<eng::Prefs>());
  registerSilentClips();
  eng::Audio::clearHistory();
}

GameTest::~GameTest() {
  ownWorld_.reset();
  for (const std::string& alive : eng::World::describeLiveObjects())
    ADD_FAILURE() << "Alive after the test's world was destroyed: " << alive;
  clearLevelTexts();
  RunState::reset();
  eng::installPrefs(nullptr);
}

void GameTest::frame(float dt) {
  world.step(dt, input);
  input.nextFrame();
  afterFrame();
}

void GameTest::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameTest::seconds(float s) { frames(int(std::ceil(s * 60 - 1e-3f))); }

}  // namespace testsupport
