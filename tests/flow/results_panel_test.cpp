// What the win and lose panels show: stars, best scores and the Classic total.
#include <cmath>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/focus.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow/LoseUI.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/WinUI.h"
#include "flow_fixture.h"

namespace {

// Checks the star rule, then what the win, lose and pause panels show and keep. The figure tests
// load a level, write the record and score into PLayerInfo and activate a panel; it works out its
// figures once it starts, so the values must be in place before showPanel. The last two tests look
// at layout and input: captions are matched to buttons by position, and the focus ring is followed
// by name. In the rule itself even a score of 0 earns one star, and 60000 and 80000 are the first
// scores for two and three.
TEST(StarRule, Thresholds) {
  struct Case {
    int score, stars;
  };
  for (Case c : {Case{0, 1}, Case{59999, 1}, Case{60000, 2}, Case{79999, 2}, Case{80000, 3}, Case{250000, 3}})
    EXPECT_EQ(WinUI::starsForScore(c.score), c.stars) << c.score;
}

class ResultsPanelTest : public FlowTest {
 protected:
  // The row may lie anywhere below the panel, but its Value is looked up as the row's own child;
  // both must exist.
  std::string value(const eng::Ref<eng::SceneObject>& panel, const char* row) {
    return panel->findDescendant(row)->findChild("Value")->getComponent<eng::UiText>()->text;
  }
  void showPanel(const eng::Ref<eng::SceneObject>& panel) {
    panel->setActive(true);
    frame();  // the panel starts
  }
};

TEST_F(ResultsPanelTest, WinKeepsTheBetterStarsAndBest) {
  struct Case {
    int storedStars, storedBest, score;
    int shownStars, keptStars;
    const char* best;
  };
  // The panel shows this run's stars while the record keeps the better ones: 50000 shows 1 but
  // keeps 3 and the best of 90000; 65000 shows 2 and replaces both 1 star and 20000. The last case
  // starts from an empty record.
  for (Case c : {Case{3, 90000, 50000, 1, 3, "90000"}, Case{1, 20000, 65000, 2, 2, "65000"},
                 Case{0, 0, 80000, 3, 3, "80000"}}) {
    loadPlay(MODE_ARCADE, 8);
    PLayerInfo::MapPlayer.Stars = c.storedStars;
    PLayerInfo::MapPlayer.HightScore = c.storedBest;
    PLayerInfo::Info->Score = c.score;
    // With no time left the bonus is 0, so the final score is exactly the one set above.
    timer().GameTime = 0.f;
    showPanel(hud.winPanel);
    seconds(1.5f);
    auto* win = hud.winPanel->getComponent<WinUI>();
    int shown = 0;
    // Counts the gold stars that are switched on, whichever they are.
    for (auto& s : win->Stargold) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shownStars) << c.score;
    EXPECT_EQ(PLayerInfo::MapPlayer.Stars, c.keptStars) << c.score;
    EXPECT_EQ(value(hud.winPanel, "BestRow"), c.best) << c.score;
    EXPECT_EQ(hud.scores.best->text, c.best) << "the HUD's best above the panel, " << c.score;
    EXPECT_EQ(value(hud.winPanel, "TimeBonusRow"), "0");
  }
}

TEST_F(ResultsPanelTest, ClassicLossShowsTheClimbAndKeepsTheBest) {
  struct Case {
    int storedBest;
    const char* best;
    int stored;
  };
  // The total of 18200 beats 10000 and is stored; it falls short of 30000, which stays both on the
  // panel and in the store.
  for (Case c : {Case{10000, "18200", 18200}, Case{30000, "30000", 30000}}) {
    eng::prefs().setInt(PLayerInfo::KEY_CLASSIC_HISCORE, c.storedBest);
    loadPlay(MODE_CLASSIC, 4);
    // Set by hand next to the preference, because this test loads the scene directly and not
    // through ClassicScene, which fills the record from the store.
    PLayerInfo::MapPlayer.HightScore = c.storedBest;
    PLayerInfo::Info->Score = 3200;
    showPanel(hud.losePanel);
    EXPECT_EQ(value(hud.losePanel, "ScoreRow"), "18200");  // 3200 + 4 x 5000 - 5000
    EXPECT_EQ(value(hud.losePanel, "BestRow"), c.best);
    EXPECT_EQ(hud.scores.best->text, c.best) << "the HUD's best above the panel";
    // The space closes the level number, so a level such as 40 would not match.
    EXPECT_TRUE(log.contains("action=" + eng::deviceModel() + "_Classic_Lose_4 ")) << "the lose event";
    EXPECT_EQ(eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0), c.stored);
  }
}

TEST_F(ResultsPanelTest, ArcadeLossLeavesTheRecordAlone) {
  loadPlay(MODE_ARCADE, 9);
  PLayerInfo::MapPlayer.HightScore = 1000;
  // The score beats the best on purpose: an Arcade loss must still not raise it.
  PLayerInfo::Info->Score = 5000;
  showPanel(hud.losePanel);
  EXPECT_EQ(value(hud.losePanel, "ScoreRow"), "5000");
  EXPECT_EQ(value(hud.losePanel, "BestRow"), "1000");
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 1000);
  // has() is asked rather than the value, since even a stored 0 would mean that Arcade had written
  // the Classic best.
  EXPECT_FALSE(eng::prefs().has(PLayerInfo::KEY_CLASSIC_HISCORE));
}

// The result panels' picture buttons say where they lead, as the pause panel's do: a caption under each, the
// captions of a panel in one row.
TEST_F(ResultsPanelTest, EveryPictureButtonOfThePanelsSaysWhereItLeads) {
  struct Case {
    uint8_t mode;
    // A pointer to member picks the panel from the HUD of the latest load; a plain reference would
    // still name an object of an earlier scene.
    eng::Ref<eng::SceneObject> PlayHud::*panel;
    const char* button;
    const char* words;
  };
  // BtnHome leads to the map in Arcade and home in Classic, and the lose panel's BtnRetry changes
  // its word too, so the same button appears under both modes.
  const Case cases[] = {
      {MODE_ARCADE, &PlayHud::winPanel, "BtnRetry", "Retry"},     {MODE_ARCADE, &PlayHud::winPanel, "BtnMap", "Map"},
      {MODE_ARCADE, &PlayHud::winPanel, "BtnNext", "Next"},       {MODE_ARCADE, &PlayHud::losePanel, "BtnRetry", "Retry"},
      {MODE_ARCADE, &PlayHud::losePanel, "BtnHome", "Map"},       {MODE_CLASSIC, &PlayHud::losePanel, "BtnRetry", "Restart"},
      {MODE_CLASSIC, &PlayHud::losePanel, "BtnHome", "Home"},     {MODE_ARCADE, &PlayHud::pausePanel, "BtnHome", "Map"},
      {MODE_CLASSIC, &PlayHud::pausePanel, "BtnHome", "Home"},    {MODE_ARCADE, &PlayHud::pausePanel, "BtnRestart", "Restart"},
  };
  for (const Case& c : cases) {
    loadPlay(c.mode, 8);
    const eng::SceneObject* panel = (hud.*c.panel).get();
    ASSERT_NE(panel, nullptr);
    const std::string where = panel->name() + " " + c.button;
    const eng::SceneObject* button = panel->findDescendant(c.button);
    ASSERT_NE(button, nullptr) << where;
    const eng::SceneObject* card = button->parent();
    const eng::SceneObject* caption = nullptr;  // the card's caption standing under the button
    std::vector<float> rows;
    for (size_t i = 0; i < card->childCount(); ++i) {
      const eng::SceneObject* o = card->child(i);
      // rfind from position 0 is a prefix test, so numbered or suffixed caption names count as
      // well.
      if (o->name().rfind("Caption", 0) != 0 || !o->getComponent<eng::UiText>()) continue;
      rows.push_back(o->localPosition.y);
      float below = button->localPosition.y - o->localPosition.y;
      // Matches a caption less than 1 unit off the button's centre and less than 70 below it. Y
      // grows upwards, so a caption 60 lower gives 60 and matches, while one above the button
      // gives a negative value.
      if (std::abs(o->localPosition.x - button->localPosition.x) < 1 && below > 0 && below < 70) caption = o;
    }
    ASSERT_NE(caption, nullptr) << where << " has no caption under it";
    EXPECT_EQ(caption->getComponent<eng::UiText>()->text, c.words) << where;
    for (float y : rows) EXPECT_NEAR(y, caption->localPosition.y, 0.5f) << where << ": one row of captions";
  }
}

// A player on the keyboard or a gamepad finds the ring on the way on, Next after a win and Retry after a loss,
// whether the ring was hidden (the first key shows it there) or already shown when the panel came up.
TEST_F(ResultsPanelTest, ThePanelsOpenWithTheRingOnTheWayOn) {
  // Installed on the world and not in a scene, so one reference serves across the reloads.
  eng::FocusSystem& focus = eng::FocusSystem::install(world);
  for (bool shownBefore : {false, true})
    for (auto [panel, first] : {std::pair{&PlayHud::winPanel, "BtnNext"}, std::pair{&PlayHud::losePanel, "BtnRetry"}}) {
      SCOPED_TRACE(std::string(first) + (shownBefore ? ", the ring shown before" : ", the ring hidden"));
      loadPlay(MODE_ARCADE, 8);
      // Two different points, so at least one is a real move wherever the pointer stood.
      for (eng::Vec2 at : {eng::Vec2{1, 1}, eng::Vec2{2, 2}}) {  // the pointer moved hides the ring
        input.moveTo(at);
        frame();
      }
      if (shownBefore) {
        input.keyPress(eng::Key::Down);
        frame();
        // Without this check a ring that failed to show would quietly turn the case into the
        // hidden one.
        ASSERT_TRUE(focus.shown());
      }
      showPanel(hud.*panel);
      // Gives the panel a second to open before the ring's place is judged.
      seconds(1);
      if (!shownBefore) {
        input.keyPress(eng::Key::Down);  // the first key shows the ring, and moves it nowhere
        frame();
      }
      ASSERT_NE(focus.focused(), nullptr);
      EXPECT_EQ(focus.focused()->name(), first);
    }
}

}  // namespace
