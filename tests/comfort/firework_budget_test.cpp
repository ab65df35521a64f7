// Fewer fireworks: which effects the budget lets through, call by call.
#include <gtest/gtest.h>

#include <string>

#include "play/FireworkBudget.h"
#include "tests/support/game_test.h"

namespace {

using Kind = FireworkBudget::Kind;

class FireworkBudgetTest : public testsupport::GameTest {
 protected:
  // Asks for one effect; an allowed one is shown for `life` seconds. Returns 'y' or '.'.
  char ask(Kind kind, float life = 0.5f) {
    if (!budget.allow(kind)) return '.';
    eng::SceneObject& fx = world.createObject("Effect");
    world.destroy(fx, life);
    budget.track(fx);
    return 'y';
  }
  std::string askMany(Kind kind, int n, float life = 0.f) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      out += ask(kind, life);
      if (life == 0.f) frame();  // gone at once
    }
    return out;
  }
  FireworkBudget budget;
};

TEST_F(FireworkBudgetTest, BurstsAndSparklesAreThinnedToOneInThree) {
  EXPECT_EQ(askMany(Kind::Burst, 7), "y..y..y");
  EXPECT_EQ(askMany(Kind::Sparkle, 4), "y..y") << "each kind counts its own calls";
  EXPECT_EQ(askMany(Kind::Explosion, 3), "yyy") << "every explosion shows when there is room";
  EXPECT_EQ(askMany(Kind::Arrow, 3), "yyy");
}

TEST_F(FireworkBudgetTest, NoMoreThanFourAtOnceAndTheLastPlaceForAPower) {
  EXPECT_EQ(askMany(Kind::Burst, 12, 1.f), "y..y..y.....") << "three bursts fill the bursts' places";
  EXPECT_EQ(ask(Kind::Explosion, 1.f), 'y') << "the last place is kept for an explosion";
  EXPECT_EQ(ask(Kind::Arrow, 1.f), '.') << "four on the screen";
  seconds(1.1f);
  EXPECT_EQ(budget.onScreen(), 0);
  EXPECT_EQ(ask(Kind::Arrow), 'y') << "the places come back as the effects go";
}

}  // namespace
