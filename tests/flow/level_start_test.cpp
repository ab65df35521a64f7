// What the play scene shows when a level starts, and the HUD's wiring of the level clock.
#include "engine/ui.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play_fixture.h"
#include "services/GameConfig.h"

namespace {

class LevelStartTest : public PlayFixture {};

TEST_F(LevelStartTest, EveryObjectOfTheClockIsInTheScene) {
  loadPlay(1, 5);
  Timer& t = timer();
  for (const eng::Ref<eng::SceneObject>* field :
       {&t.objHand_Effect, &t.NoSelect, &t.PauseUI, &t.WinUI, &t.LoseUI, &t.objMenuHelp, &t.objTimebarWarn,
        &t.objTxLevelComplete, &t.objTxBonusTime, &t.Nomove, &t.ReviveMenuUI})
    EXPECT_TRUE(*field);
  EXPECT_TRUE(t.Timebar);
  EXPECT_TRUE(t.m_pScrollBar);
  EXPECT_EQ(t.update.get(), TimerUpdate::Instance.get());
  EXPECT_EQ(PLayerInfo::Info->textlv.get(), hud.level.get());
}

TEST_F(LevelStartTest, StartsBlockedWithEverythingButTheBoardHidden) {
  loadPlay(1, 5);
  Timer& t = timer();
  EXPECT_TRUE(shown(t.NoSelect));
  for (const eng::Ref<eng::SceneObject>* hidden :
       {&t.objHand_Effect, &t.PauseUI, &t.WinUI, &t.LoseUI, &t.objMenuHelp, &t.objTimebarWarn,
        &t.objTxLevelComplete, &t.objTxBonusTime, &t.Nomove, &t.ReviveMenuUI, &hud.objMenuAskHint})
    EXPECT_FALSE(shown(*hidden));
  EXPECT_FLOAT_EQ(t.Timebar->fillAmount, 0.f);
  EXPECT_FLOAT_EQ(t.m_pScrollBar->value, 0.f);
  EXPECT_FLOAT_EQ(t.fullTime(), 270.f);
  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  EXPECT_FALSE(TimerUpdate::Instance->enabled());  // the controller starts the clock
  EXPECT_EQ(hud.level->text, "5");
  EXPECT_EQ(hud.score->text, "0");
}

TEST_F(LevelStartTest, HelpComesUpOnlyOnTheFirstArcadeLevel) {
  struct Case {
    int mode, level;
    bool help;
  };
  for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false}}) {
    loadPlay(c.mode, c.level);
    runFor(1.7f);
    EXPECT_FALSE(shown(hud.helpPanel));
    runFor(0.15f);
    EXPECT_EQ(shown(hud.helpPanel), c.help) << "mode " << c.mode << " level " << c.level;
  }
}

TEST_F(LevelStartTest, ClassicHidesTheEnergyBar) {
  loadPlay(0, 1);
  EXPECT_FALSE(hud.energy->object().activeInHierarchy());
  loadPlay(1, 1);
  EXPECT_TRUE(hud.energy->object().activeInHierarchy());
}

}  // namespace
