// The shared harness keeps tests honest about what they leave behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/game_test.h"

namespace {

// A test body that keeps an object past its world (a stand-in for an object some singleton still holds).
void runALeakyTest() {
  static std::unique_ptr<eng::SceneObject> stray;
  struct Leaky : testsupport::GameTest {
    void TestBody() override {}
  };
  {
    Leaky test;
    stray = std::make_unique<eng::SceneObject>(test.world, "Stray");
  }
  stray.reset();
}

void runACleanTest() {
  struct Clean : testsupport::GameTest {
    void TestBody() override {}
  };
  Clean test;
  test.world.createObject("Held");
  test.frames(2);
}

}  // namespace

TEST(Harness, FailsATestThatLeavesAnObjectAliveAfterItsWorld) {
  EXPECT_NONFATAL_FAILURE(runALeakyTest(), "Alive after the test's world was destroyed: object 'Stray'");
}

TEST(Harness, PassesATestWhoseObjectsAllGoWithItsWorld) { runACleanTest(); }
