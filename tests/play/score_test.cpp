// Points, the combo window, the energy bar and its bonuses, the score text's count.
#include <gtest/gtest.h>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "engine/ui.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
EffectSpawner& effects() { return *EffectSpawner::effect; }
}  // namespace

class Score : public PlaySceneTest {};

TEST_F(Score, QuickLinesScoreSixtyThenNinety) {
  openLevel(kFullBoard);
  // The swap clears row 0 at columns 0..2; the fall then lines up (1,1), (2,1) with (3,1).
  paint(with(stripes(), {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 1}, {2, 2, 1}, {3, 1, 1}}));
  // Kind 0 drops from (2,1) into row 0. A jewel pays 10 x (combo + 1): 20 in the first line, 30 in
  // the cascade that raises the combo to 2.
  swap({2, 1}, {2, 0});
  seconds(0.4f);
  EXPECT_EQ(score(), 60) << "3 x 20 for the first line";
  EXPECT_EQ(combo(), 1);
  frames(34);  // 0.97 s after the swap: the cascade line has scored, the refill has not
  EXPECT_EQ(combo(), 2);
  EXPECT_EQ(score(), 60 + 90) << "3 x 30 for the cascade";
}

TEST_F(Score, ComboEndsAfterTwoQuietSeconds) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 5, 0}}));
  swap({2, 5}, {2, 4});
  // New jewels may line up by chance and keep the combo alive, so the wait allows up to 8 s; the
  // score is then read afresh, as such lines pay too.
  ASSERT_TRUE(stepUntil([] { return EffectSpawner::effect->ComboCount == 0; }, 8.f));
  seconds(0.5f);
  int before = score();
  paint(with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 5, 0}}));
  swap({2, 5}, {2, 4});
  seconds(0.4f);
  EXPECT_EQ(score() - before, 60) << "20 per jewel again";
}

TEST_F(Score, ArcadePointsOnlyWhilePlayingButEnergyAlways) {
  openLevel(kFullBoard);
  // A finished game stops the points, while both energy counters still move.
  GameController::action->GameState = Timer::WIN;
  effects().ScoreInc({0, 0, 0});
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(effects().ThunderCount, 1);
  EXPECT_EQ(effects().PowerCount, 1);
}

TEST_F(Score, EnergyClearsOnThe21stJewelAndBringsAPowerOnThe32nd) {
  std::vector<std::string> rows(9, "1111111");
  rows[4] = "1,1,1,15,1,1,1";
  openLevel(rows);
  CellObj* ice = GribManager::cell->GribCellObj[3][4].get();
  for (int i = 0; i < 20; ++i) effects().ScoreInc({0, 0, 0});
  frames(12);
  EXPECT_EQ(ice->cell.CellEffect, 5) << "20 jewels: no clearing yet";
  // The bar shows only what has been drawn in so far; EnergyStack holds the rest, so it is their
  // sum that must be 20/21 = 0.952 after 12 frames.
  EXPECT_NEAR(effects().Energy->fillAmount + effects().EnergyStack, 20.f / 21.f, 1e-3f) << "drawn in step by step";
  effects().ScoreInc({0, 0, 0});
  EXPECT_EQ(ice->cell.CellEffect, 0) << "the 21st clears (the only ice)";
  EXPECT_EQ(effects().ThunderCount, 0);
  EXPECT_EQ(effects().EnergyStack, 0.f);
  EXPECT_EQ(effects().Energy->fillAmount, 0.f);
  // PowerCount runs on when the 21st jewel resets ThunderCount: 21 + 10 = 31 is still one short.
  for (int i = 0; i < 10; ++i) effects().ScoreInc({0, 0, 0});
  EXPECT_FALSE(GameController::action->isAddPower) << "31 jewels";
  effects().ScoreInc({0, 0, 0});
  EXPECT_TRUE(GameController::action->isAddPower) << "the 32nd";
  EXPECT_EQ(effects().PowerCount, 0);
}

TEST_F(Score, OneJewelMovesTheBarOneTwentyFirstOverTenFrames) {
  openLevel(kFullBoard);
  effects().ScoreInc({0, 0, 0});
  frames(4);
  // A full step is 1/21 = 0.048 over 10 frames, so 4 even frames give about 0.019, well under the
  // limit of 0.038.
  EXPECT_LT(effects().Energy->fillAmount, 1.f / 21.f - 0.01f);
  frames(8);
  EXPECT_NEAR(effects().Energy->fillAmount, 1.f / 21.f, 1e-4f);
  EXPECT_FALSE(effects().isEnergyInc);
}

TEST_F(Score, ClassicAsksForTheLevelUpOnceTheTargetIsReached) {
  openLevel(kFullBoard, MODE_CLASSIC);
  // Score starts at the target itself, so a single jewel's points are enough to trigger the
  // change.
  PLayerInfo::Info->Score = PLayerInfo::MapPlayer.Level * Timer::ClassicBaseScore;
  effects().ScoreInc({0, 0, 0});
  EXPECT_EQ(GameController::action->GameState, Timer::WIN) << "the level-up";
  EXPECT_EQ(effects().ThunderCount, 0) << "no energy in Classic";
}

TEST_F(Score, CountUpRestartsFromTheNumberShown) {
  openLevel(kFullBoard);
  eng::UiText& text = *effects().Score;
  effects().SetScore(100);
  frames(15);
  // 100 counts up in about 30 frames, so 15 show near 50. One frame after the new target, a
  // restart from 0 would show less than that, and one from 100 over 20 more.
  int shown = std::stoi(text.text);
  EXPECT_GT(shown, 30);
  EXPECT_LT(shown, 70);
  effects().SetScore(200);
  frame();
  EXPECT_GE(std::stoi(text.text), shown) << "from the number on screen, not from 0 or 100";
  EXPECT_LT(std::stoi(text.text), shown + 20);
  frames(31);
  EXPECT_EQ(text.text, "200");
}
