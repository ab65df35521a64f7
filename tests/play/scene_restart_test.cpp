// A second play scene starts from the state the first one started from: nothing of a level leaks into the next.
#include <gtest/gtest.h>

#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "play/Supporter.h"
#include "services/ButtonActionController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {

// Everything of a level that play changes, as it stands when play opens.
struct PlayStart {
  std::vector<std::string> kinds;
  int64_t score;
  int state, cellNotEmpty, redraws;
  bool star, showStar, addPower;
  float gameTime;
  int combo, thunder, power, hints;
  float energyStack, energyFill;
  size_t objects;
  bool operator==(const PlayStart&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PlayStart& s) {
  os << "score " << s.score << " state " << s.state << " layered " << s.cellNotEmpty << " redraws " << s.redraws
     << " time " << s.gameTime << " combo " << s.combo << " thunder " << s.thunder << " power " << s.power
     << " hints " << s.hints << " energy " << s.energyStack << "/" << s.energyFill << " objects " << s.objects
     << " star " << s.star << s.showStar << s.addPower << "\n";
  for (const std::string& row : s.kinds) os << "  " << row << "\n";
  return os;
}

class SceneRestart : public PlaySceneTest {
 protected:
  PlayStart snapshot() const {
    const GameController& c = *GameController::action;
    const EffectSpawner& e = *EffectSpawner::effect;
    return {kinds(),         score(),        c.GameState,          c.CellNotEmpty,
            GribManager::iCountReCreate,     c.isStar,             c.isShowStar,
            c.isAddPower,    Timer::timer->GameTime,               e.ComboCount,
            e.ThunderCount,  e.PowerCount,   Supporter::sp->m_iHintNum,
            e.EnergyStack,   e.Energy ? e.Energy->fillAmount : -1, world.objectCount()};
  }
};

// Layered cells along the bottom, so that play peels some and the count must start afresh.
const std::vector<std::string> kLevel = boardWith(0, "2223222");

}  // namespace

TEST_F(SceneRestart, TwoPlayScenesInARowStartFromTheSameState) {
  eng::random().seed(99);
  openLevel(kLevel);
  const PlayStart first = snapshot();

  // Play: a line on the layered row, a hint used, the clock run down a little.
  paint(with(stripes(), {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
  swap({2, 0}, {2, 1});
  Supporter::sp->PlaySuggestionAnim();
  seconds(4.f);
  ASSERT_NE(snapshot(), first) << "the level under test never changed";

  eng::random().seed(99);
  world.loadSceneNow("PlayScene");
  ASSERT_TRUE(stepUntil(playOpen, 3.f));
  EXPECT_EQ(snapshot(), first);
}

// Time left standing still (a time scale of 0) never follows the player into the next level or home.
TEST_F(SceneRestart, AWayIntoPlayOrHomeSetsTimeGoingAgain) {
  standInScene("HomeScene");
  struct Case {
    const char* way;
    void (*go)(ButtonActionController&);
    const char* scene;
  };
  const Case cases[] = {
      {"Classic", [](ButtonActionController& c) { c.ClassicScene(3); }, "PlayScene"},
      {"Arcade", [](ButtonActionController& c) { c.ArcadeScene(PLayerInfo::MapPlayer); }, "PlayScene"},
      {"Home", [](ButtonActionController& c) { c.HomeScene(); }, "HomeScene"},
  };
  for (const Case& c : cases) {
    openLevel(kFullBoard);
    world.setTimeScale(0);
    scenesBuilt.clear();
    c.go(*ButtonActionController::Click);
    ASSERT_TRUE(stepUntil([&] { return !scenesBuilt.empty(); }, 1.f)) << c.way;
    EXPECT_EQ(scenesBuilt.back(), c.scene) << c.way;
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.f) << c.way;
    if (scenesBuilt.back() == std::string("PlayScene")) {
      EXPECT_TRUE(stepUntil(playOpen, 3.f)) << c.way << ": play opens";
    }
  }
}
