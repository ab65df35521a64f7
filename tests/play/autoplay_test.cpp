// Whole levels played by the move finder's own moves, checking the board's bookkeeping every frame.
#include <gtest/gtest.h>

#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "engine/prefs.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "play/NoMoreMoveController.h"
#include "play/Supporter.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
bool boardIsStill() {
  GameController* c = GameController::action.get();
  return c && !c->drop->enabled() && !c->drop->scriptNoMoreMoveC->enabled() && !JewelSpawner::spawn->CheckIsJewelsMoving() &&
         !JewelSpawner::spawn->m_bIsRespawning;
}
}  // namespace

class Autoplay : public PlaySceneTest {
 protected:
  void startLevel(const std::string& name, bool arcade) {
    PLayerInfo::MODE = arcade ? 1 : 0;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = 2;
    PLayerInfo::MapPlayer.Name = name;
    // The help pages of a first lock, ice or special jewel would pause the level: these runs are about the board.
    for (const char* seen : {"HELP_LOCK", "HELP_ICE", "HELP_BOOM", "HELP_MAGIC", "HELP_LINES", "HELP_TIME"})
      eng::prefs().setInt(seen, 1);
    world.loadSceneNow("PlayScene");
    ASSERT_TRUE(stepUntil([] { return GribManager::cell && GribManager::cell->isBoardReady; }, 3.f)) << name;
    seconds(0.6f);
  }

  // Plays up to `moves` moves; returns how many were made.
  int play(int moves) {
    int made = 0;
    for (int tries = 0; made < moves && tries < moves * 4; ++tries) {
      if (!stepUntil(boardIsStill, 20.f)) {
        ADD_FAILURE() << "the board never came to rest";
        return made;
      }
      GameController* c = GameController::action.get();
      if (c->GameState != Timer::PLAYING) break;
      if (!Supporter::sp->isNoMoreMove()) {
        seconds(1.f);  // the settle check takes it from here
        continue;
      }
      JewelObj* a = Supporter::sp->AvaiableObj[0].get();
      JewelObj* b = Supporter::sp->AvaiableObj[1].get();
      if (!a || !b) continue;
      c->RuleChecker(a->object(), b->object());
      ++made;
      frames(2);
    }
    return made;
  }
};

TEST_F(Autoplay, RealLevelsStaySound) {
  struct Case {
    const char* level;
    bool arcade;
  };
  const Case cases[] = {{"1", true}, {"777", true}, {"1800", true}, {"2500", true}, {"classic", false}};
  for (const Case& c : cases) {
    startLevel(c.level, c.arcade);
    int made = play(25);
    int state = GameController::action->GameState;
    // Either every move was made, or the level ended on the way (won, or lost for want of a move).
    EXPECT_TRUE(made == 25 || state == Timer::WIN || state == Timer::LOST || Timer::timer->GameTime <= 0)
        << c.level << ": " << made << " moves, state " << state;
    EXPECT_GT(made, 0) << c.level;
  }
}
