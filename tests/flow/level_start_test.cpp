// What the play scene shows when a level starts, and the HUD's wiring of the level clock.
#include <functional>

#include "engine/ui.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/EffectSpawner.h"
#include "play/Supporter.h"
#include "flow_fixture.h"
#include "scenes/required.h"
#include "services/GameConfig.h"

namespace {

// Loads the play scene with loadPlay and inspects it before play is opened: what the level clock
// holds, what is hidden, when the help panel comes up and how the modes differ. No test here calls
// openPlay, so they see the state the scene sets up by itself. The last test works another way: it
// copies the loaded HUD, drops one object and calls a wiring function directly, expecting a
// SceneError that names the field.
class LevelStartTest : public FlowTest {};

TEST_F(LevelStartTest, EveryObjectOfTheClockIsInTheScene) {
  loadPlay(MODE_ARCADE, 5);
  Timer& t = timer();
  // The list holds addresses, so the clock's own references are checked and a failure does not
  // stop the rest.
  for (const eng::Ref<eng::SceneObject>* field :
       {&t.objHand_Effect, &t.NoSelect, &t.PauseUI, &t.WinUI, &t.LoseUI, &t.objMenuHelp, &t.objTimebarWarn,
        &t.objTxLevelComplete, &t.objTxBonusTime, &t.Nomove, &t.ReviveMenuUI})
    EXPECT_TRUE(*field);
  EXPECT_TRUE(t.Timebar);
  EXPECT_TRUE(t.m_pScrollBar);
  // Compared by identity: switching the singleton off must stop this very clock.
  EXPECT_EQ(t.update.get(), TimerUpdate::Instance.get());
  EXPECT_EQ(PLayerInfo::Info->textlv.get(), hud.scores.level.get());
}

TEST_F(LevelStartTest, StartsBlockedWithEverythingButTheBoardHidden) {
  loadPlay(MODE_ARCADE, 5);
  Timer& t = timer();
  EXPECT_TRUE(shown(t.NoSelect));
  for (const eng::Ref<eng::SceneObject>* hidden :
       {&t.objHand_Effect, &t.PauseUI, &t.WinUI, &t.LoseUI, &t.objMenuHelp, &t.objTimebarWarn,
        &t.objTxLevelComplete, &t.objTxBonusTime, &t.Nomove, &t.ReviveMenuUI, &hud.hints.objMenuAskHint})
    EXPECT_FALSE(shown(*hidden));
  EXPECT_FLOAT_EQ(t.Timebar->fillAmount, 0.f);
  EXPECT_FLOAT_EQ(t.m_pScrollBar->value, 0.f);
  // The full time is already set to 270 s although the bar still stands at 0.
  EXPECT_FLOAT_EQ(t.fullTime(), 270.f);
  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  EXPECT_FALSE(TimerUpdate::Instance->enabled());  // the controller starts the clock
  EXPECT_EQ(hud.scores.level->text, "5");
  EXPECT_EQ(hud.scores.score->text, "0");
}

TEST_F(LevelStartTest, HelpComesUpOnlyOnTheFirstArcadeLevel) {
  struct Case {
    int mode, level;
    bool help;
  };
  for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false}}) {
    loadPlay(c.mode, c.level);
    seconds(1.7f);
    // The two waits bracket the delay: hidden after 1.7 s, up by 1.85 s. For the other cases the
    // second check shows that the panel stays away.
    EXPECT_FALSE(shown(hud.helpPanel));
    seconds(0.15f);
    EXPECT_EQ(shown(hud.helpPanel), c.help) << "mode " << c.mode << " level " << c.level;
  }
}

TEST_F(LevelStartTest, ClassicHidesTheEnergyBar) {
  loadPlay(MODE_CLASSIC, 1);
  // activeInHierarchy also counts the parents, so hiding a group around the bar would pass too.
  EXPECT_FALSE(hud.scores.energy->object().activeInHierarchy());
  loadPlay(MODE_ARCADE, 1);
  EXPECT_TRUE(hud.scores.energy->object().activeInHierarchy());
}

// A HUD missing an object the board's components show stops the scene build, naming the field.
TEST_F(LevelStartTest, AHudMissingAnObjectStopsTheBuild) {
  struct Case {
    const char* field;
    std::function<void(PlayHud&)> lose;
    std::function<void(eng::SceneObject&, const PlayHud&)> wire;
  };
  const Case cases[] = {
      {"EffectSpawner.Energy", [](PlayHud& h) { h.scores.energy.reset(); },
       [](eng::SceneObject& o, const PlayHud& h) { wireEffectSpawner(o.addComponent<EffectSpawner>(), h.scores); }},
      {"Supporter.objBtnOk2", [](PlayHud& h) { h.hints.objBtnOk2.reset(); },
       [](eng::SceneObject& o, const PlayHud& h) { wireSupporter(o.addComponent<Supporter>(), h.hints); }},
  };
  loadPlay(MODE_ARCADE, 5);
  auto holder = [this](const char* name) -> eng::SceneObject& {
    eng::SceneObject& object = world.createObject(name);
    object.setActive(false);  // no awake: only the wiring is under test
    return object;
  };
  for (const Case& c : cases) {
    PlayHud broken = hud;
    // Wiring the complete copy first proves that the later error comes from the dropped object
    // alone.
    c.wire(holder("Whole"), broken);  // the scene's own HUD is complete
    c.lose(broken);
    try {
      c.wire(holder("Broken"), broken);
      // Reached only when nothing was thrown; the failure is not fatal, so the next case still
      // runs.
      ADD_FAILURE() << c.field << ": built without it";
    } catch (const scenes::SceneError& error) {
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

}  // namespace
