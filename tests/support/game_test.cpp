/*
 * Gives each test a fresh run and takes it down again. Stepping goes through frame(), which moves
 * the world, ends the input frame and then calls afterFrame(), so a check placed there sees every
 * frame stepped by frames(), seconds() or playScript().
 */
#include "tests/support/game_test.h"

#include <cmath>

#include "board/LevelFile.h"
#include "common/RunState.h"
#include "engine/audio.h"
#include "engine/input_script.h"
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
  // The world must go before the live objects are listed, or its own objects would be reported as
  // leaks.
  ownWorld_.reset();
  for (const std::string& alive : eng::World::describeLiveObjects())
    ADD_FAILURE() << "Alive after the test's world was destroyed: " << alive;
  clearLevelTexts();
  RunState::reset();
  eng::installPrefs(nullptr);
}

void GameTest::frame(float dt) {
  world.step(dt, input);
  // Comes after the step, so that the world has seen this frame's input before it is moved on.
  input.nextFrame();
  afterFrame();
}

void GameTest::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameTest::playScript(const std::string& text, float maxSeconds) {
  eng::ParsedScript parsed = eng::parseInputScript(text);
  ASSERT_EQ(parsed.error, "") << text;
  eng::ScriptPlayer player(std::move(parsed.lines));
  for (int i = 0; i < int(maxSeconds * 60) && !player.finished(); ++i) {
    player.inject(world, input);
    frame();
  }
  ASSERT_TRUE(player.finished()) << "the script did not end in " << maxSeconds << " s:\n" << text;
  ASSERT_FALSE(player.failed()) << player.failure();
}

// Rounds up: 0.51 s is 30.6 frames and becomes 31. The small slack keeps a product just above a
// whole number from adding a frame.
void GameTest::seconds(float s) { frames(int(std::ceil(s * 60 - 1e-3f))); }

}  // namespace testsupport
