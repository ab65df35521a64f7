#pragma once
// The bot's play scene: the shared harness with the bot's own seed, in a small window (nothing here looks at
// pixels).
#include "tests/support/play_scene_test.h"

namespace bottest {

using namespace testsupport;

class BotFixture : public PlaySceneTest {
 protected:
  BotFixture() : PlaySceneTest(424242) { world.setScreenSize({96, 160}); }
};

}  // namespace bottest
