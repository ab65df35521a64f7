// The Arcade win: banner, the special jewels fired group by group, the time bonus, the win panel.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "flow/WinUI.h"
#include "play/GameController.h"
#include "flow_fixture.h"

namespace {

class WinSequenceTest : public FlowTest {
 protected:
  void start(int level, float timeLeft, int scoreBefore) {
    loadPlay(MODE_ARCADE, level);
    openPlay();
    timer().GameTime = timeLeft;
    PLayerInfo::Info->Score = scoreBefore;
    timer().Win();
  }
  // Steps until the win panel shows (at most `limit` seconds); returns the seconds it took.
  float runToPanel(float limit = 12.f) {
    float t = 0;
    for (; t < limit && !shown(hud.winPanel); t += testsupport::kFrame) frame();
    return t;
  }
  std::string panelText(const char* row) {
    return hud.winPanel->findDescendant(row)->findChild("Value")->getComponent<eng::UiText>()->text;
  }
};

TEST_F(WinSequenceTest, TimeLeftTurnsIntoFiveHundredPointsAFrameThenTheFraction) {
  start(5, 12.5f, 1000);
  timer().Win();  // a second call while the sequence runs changes nothing
  EXPECT_TRUE(shown(hud.noSelect));
  EXPECT_TRUE(shown(timer().objTxLevelComplete));
  EXPECT_FALSE(TimerUpdate::Instance->bIsAllowUpdateTick);
  EXPECT_FALSE(controller().isAllowMoveJewel);
  EXPECT_TRUE(log.contains("WIN"));

  std::vector<int> gains;
  float firstGainAt = -1, t = 0;
  int before = score();
  int handShownWithGains = 0;
  for (; t < 8.f && state() == Timer::PLAYING; t += testsupport::kFrame) {
    frame();
    if (score() != before) {
      if (gains.empty()) firstGainAt = t;
      gains.push_back(score() - before);
      handShownWithGains += shown(timer().objHand_Effect);
    }
    before = score();
  }
  EXPECT_EQ(handShownWithGains, 12) << "the +500 rides the bar while whole seconds drain";
  EXPECT_FALSE(shown(timer().objHand_Effect)) << "and leaves the empty bar";
  std::vector<int> expected(12, 500);
  expected.push_back(250);
  EXPECT_EQ(gains, expected);
  EXPECT_EQ(score(), 1000 + 6250);
  // 2 s of banner, 1 s of firing with nothing to fire, 1.7 s of the bonus banner.
  EXPECT_NEAR(firstGainAt, 4.7f, 0.05f);
  EXPECT_FLOAT_EQ(timer().GameTime, 12.5f);  // the panel reads it
  EXPECT_FLOAT_EQ(hud.timer->Timebar->fillAmount, 0.f);

  // The state turns WIN 2 s after the last points, with the win sound.
  EXPECT_EQ(state(), Timer::WIN);
  EXPECT_NEAR(t - firstGainAt, 13 * testsupport::kFrame + 2.f, 0.05f);
  const auto& played = eng::Audio::history();
  EXPECT_NE(std::find(played.begin(), played.end(), "Win"), played.end());
}

TEST_F(WinSequenceTest, WinPanelShowsScoreBonusBestAndStarsOneByOne) {
  start(7, 12.5f, 60000);
  PLayerInfo::MapPlayer.HightScore = 90000;  // the level's stored best
  float took = runToPanel();
  EXPECT_NEAR(took, 4.7f + 13 * testsupport::kFrame + 2.f + 1.f, 0.1f);
  frame();  // the panel starts before its first update
  EXPECT_EQ(interstitials("Win"), 1);
  EXPECT_EQ(panelText("ScoreRow"), "66250");
  EXPECT_EQ(panelText("TimeBonusRow"), "6250");
  EXPECT_EQ(panelText("BestRow"), "90000");
  EXPECT_EQ(PLayerInfo::m_iLevelWinCount, 1);

  auto* win = hud.winPanel->getComponent<WinUI>();
  ASSERT_EQ(win->Stargold.size(), 3u);
  EXPECT_EQ(win->star, 2);
  auto starsShown = [&] {
    int n = 0;
    for (auto& s : win->Stargold) n += s->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(starsShown(), 1);
  seconds(0.6f);
  EXPECT_EQ(starsShown(), 1);
  seconds(0.2f);
  EXPECT_EQ(starsShown(), 2);
  seconds(1.5f);
  EXPECT_EQ(starsShown(), 2);  // a 66250 win earns two
}

TEST_F(WinSequenceTest, RateLevelsSkipTheWinAdvert) {
  struct Case {
    int level;
    bool neverRate;
    int adverts;
  };
  for (Case c : {Case{20, false, 0}, Case{50, false, 0}, Case{40, false, 1}, Case{50, true, 1}}) {
    log.clear();
    eng::prefs().setInt("SetNerverRate", c.neverRate ? 1 : 0);
    start(c.level, 2.f, 0);
    runToPanel();
    EXPECT_TRUE(shown(hud.winPanel)) << "level " << c.level;
    EXPECT_EQ(interstitials("Win"), c.adverts) << "level " << c.level;
  }
}

// Specials of kind 6 never match the magic power's pick (kinds 0 to 5 in Arcade), and they stand apart,
// so each group leaves the board at its own turn.
TEST_F(WinSequenceTest, FiresMagicThenBoomThenLightingAndNeverTime) {
  loadPlay(MODE_ARCADE, 9);
  openPlay();
  std::map<std::string, eng::Ref<JewelObj>> specials{
      {"magic", &placeJewel(0, 8, kMagicJewelType, code(Power::MAGIC))},
      {"boom", &placeJewel(6, 0, 6, code(Power::BOOM))},
      {"row", &placeJewel(3, 4, 6, code(Power::ROW_LIGHTING))},
      {"column", &placeJewel(5, 7, 6, code(Power::COLLUMN_LIGHTING))},
      {"time", &placeJewel(1, 2, 6, code(Power::TIME))},
  };
  timer().GameTime = 1.f;
  timer().Win();

  std::map<std::string, float> leftAt;
  for (float t = 0; t < 9.f && !shown(timer().objTxBonusTime); t += testsupport::kFrame) {
    frame();
    for (auto& [name, jewel] : specials)
      if (!leftAt.count(name) && !spawner().CheckJewelBelongList(jewel.get())) leftAt[name] = t;
  }
  ASSERT_EQ(leftAt.size(), 4u);
  EXPECT_NEAR(leftAt["magic"], 2.0f, 0.05f);
  EXPECT_NEAR(leftAt["boom"], 3.5f, 0.05f);
  EXPECT_NEAR(leftAt["row"], 5.0f, 0.05f);
  EXPECT_NEAR(leftAt["column"], 5.0f, 0.05f);
  EXPECT_FALSE(leftAt.count("time"));
  EXPECT_TRUE(specials["time"]);  // still standing when the bonus banner shows
}

// A group that an earlier power wiped out keeps its turn: the groups are counted before anything fires.
TEST_F(WinSequenceTest, GroupsAreCountedBeforeTheFirstFires) {
  loadPlay(MODE_ARCADE, 9);
  openPlay();
  eng::Ref<JewelObj> boom(placeJewel(6, 0, 6, code(Power::BOOM)));
  eng::Ref<JewelObj> row(placeJewel(3, 4, 6, code(Power::ROW_LIGHTING)));
  placeJewel(0, 8, kMagicJewelType, code(Power::MAGIC));
  timer().GameTime = 1.f;
  timer().Win();
  seconds(2.1f);
  ASSERT_TRUE(boom);
  boom->Destroy();  // as if the magic power had reached it
  float rowLeftAt = -1;
  for (float t = 2.1f; t < 6.f && rowLeftAt < 0; t += testsupport::kFrame) {
    frame();
    if (!spawner().CheckJewelBelongList(row.get())) rowLeftAt = t;
  }
  EXPECT_NEAR(rowLeftAt, 5.0f, 0.05f);
}

}  // namespace
