// Classic mode: the score bar towards Level x 5000, the level-up and its advert, restart at level 1.
#include <limits>
#include <string>

#include "engine/device.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "services/ButtonActionController.h"
#include "flow_fixture.h"

namespace {

class ClassicTest : public FlowTest {
 protected:
  void start(int level) {
    loadPlay(MODE_CLASSIC, level);
    openPlay();
  }
  void scoreOneJewel() { EffectSpawner::effect->ScoreInc({3, 4, 0}); }
};

TEST_F(ClassicTest, ScoreBarFillsToTheTargetTenPointsAFrame) {
  start(3);
  PLayerInfo::Info->Score = 14950;
  timer().ScoreBarProcess(100);
  EXPECT_EQ(score(), 14960);  // the first step comes at once
  frames(3);
  EXPECT_EQ(score(), 14990);
  EXPECT_FLOAT_EQ(hud.timer->Timebar->fillAmount, 14990.f / 15000.f);
  frame();
  EXPECT_EQ(score(), 15000);  // the target of level 3; the 50 points left over are dropped
  frames(10);
  EXPECT_EQ(score(), 15000);
  EXPECT_EQ(state(), Timer::PLAYING);  // a full bar alone does not level up
}

TEST_F(ClassicTest, LevelUpComesWithTheFirstScoringEventAfterTheTarget) {
  start(3);
  PLayerInfo::Info->Score = 14990;
  scoreOneJewel();  // 10 points: exactly the target
  frames(2);
  EXPECT_EQ(score(), 15000);
  EXPECT_EQ(state(), Timer::PLAYING);

  scoreOneJewel();
  EXPECT_EQ(state(), Timer::WIN);
  EXPECT_TRUE(shown(hud.noSelect));
  EXPECT_EQ(score(), 15000);
  seconds(0.95f);
  EXPECT_EQ(scenesBuilt.size(), 1u) << "the full bar stays a second before the next level";
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 3);
  seconds(0.1f);
  EXPECT_EQ(scenesBuilt.back(), "PlayScene");
  EXPECT_EQ(scenesBuilt.size(), 2u);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 4);
  EXPECT_EQ(PLayerInfo::MODE, MODE_CLASSIC);
  frame();
  EXPECT_EQ(score(), 0);  // a fresh scene
}

// With no move left, the points still climbing the bar count towards the target.
TEST_F(ClassicTest, NoMoveLeftLevelsUpWhenTheEarnedPointsReachTheTarget) {
  struct Case {
    int climbing;  // handed to the bar at 9950 of 10000
    int state;
  };
  for (Case c : {Case{100, Timer::WIN}, Case{50, Timer::WIN}, Case{40, Timer::LOST}}) {
    log.clear();
    start(2);
    PLayerInfo::Info->Score = 9950;
    timer().ScoreBarProcess(c.climbing);  // the first ten points at once, the rest still to climb
    timer().classicBoardWithoutMove();
    EXPECT_EQ(state(), c.state) << c.climbing;
    EXPECT_EQ(log.contains("LOSE"), c.state == Timer::LOST) << c.climbing;
  }
}

TEST_F(ClassicTest, LevelUpAdvertOnlyOnEvenLevels) {
  struct Case {
    int level;
    int adverts;
  };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{4, 1}, Case{7, 0}, Case{10, 1}}) {
    log.clear();
    start(c.level);
    timer().ClassicLvUp();
    EXPECT_EQ(interstitials("UpLevel"), c.adverts) << "level " << c.level;
    EXPECT_TRUE(log.contains(eng::deviceModel() + "_Classic_Complete_" + std::to_string(c.level)));
    EXPECT_TRUE(log.contains("category=1.0_LEVEL-COMPLETE"));
    seconds(1.05f);
    EXPECT_EQ(PLayerInfo::MapPlayer.Level, c.level + 1);
  }
}

TEST_F(ClassicTest, TheTopLevelKeepsItsTargetAndIsNotLeft) {
  start(Timer::MaxClassicLevel);
  PLayerInfo::Info->Score = Timer::ClassicTarget(Timer::MaxClassicLevel) - 10;
  scoreOneJewel();
  frames(2);
  EXPECT_EQ(PLayerInfo::Info->Score, int64_t(500'000'000));
  EXPECT_EQ(state(), Timer::PLAYING) << "the target is reached only now";
  scoreOneJewel();
  EXPECT_EQ(state(), Timer::WIN);
  seconds(1.05f);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, Timer::MaxClassicLevel) << "no level above the top";
}

TEST_F(ClassicTest, LevelsOutOfReachArePlayedAtTheBound) {
  for (int asked : {0, Timer::MaxClassicLevel + 1, 429497}) {
    start(1);
    ASSERT_TRUE(ButtonActionController::Click);
    ButtonActionController::Click->ClassicScene(asked);
    frame();
    EXPECT_GE(PLayerInfo::MapPlayer.Level, 1) << asked;
    EXPECT_LE(PLayerInfo::MapPlayer.Level, Timer::MaxClassicLevel) << asked;
    openPlay();
    EffectSpawner::effect->ScoreInc({3, 4, 0});  // a target of Level x 5000 would overflow an int
    EXPECT_EQ(state(), Timer::PLAYING) << asked;
  }
}

TEST_F(ClassicTest, LoseTotalCountsPastTheLargestInt) {
  start(Timer::MaxClassicLevel);
  PLayerInfo::Info->Score = int64_t(std::numeric_limits<int>::max()) - 5;  // beyond any real game
  timer().Lost();
  seconds(1.1f);
  ASSERT_TRUE(shown(hud.timer->LoseUI));
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, std::numeric_limits<int>::max()) << "the record keeps the largest int";
}

TEST_F(ClassicTest, RestartStartsAgainFromLevelOne) {
  start(7);
  PLayerInfo::Info->Score = 4000;
  timer().Restart();
  frame();
  EXPECT_EQ(scenesBuilt.back(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 1);
  EXPECT_EQ(PLayerInfo::MODE, MODE_CLASSIC);
}

}  // namespace
