// A routine stopped midway (by name, with its object, by a scene change) never reaches its last line: what it
// must undo is undone all the same, so nothing is left stuck.
#include <gtest/gtest.h>

#include <functional>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "play/NoMoreMoveController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {

class StoppedRoutine;

struct Case {
  const char* routine;
  bool arcade;
  std::function<void(StoppedRoutine&)> begin;  // starts the routine and steps into its middle
  std::function<bool()> underWay;           // the state it keeps while it runs...
  std::function<void()> stop;               // ...until it is stopped here...
  std::function<bool(StoppedRoutine&)> stuck;  // ...and which must not outlive it
};

EffectSpawner& effects() { return *EffectSpawner::effect; }
GameController& controller() { return *GameController::action; }
JewelSpawner& spawner() { return *JewelSpawner::spawn; }
Countdown& settleCheck() { return *controller().drop->scriptNoMoreMoveC; }

int64_t score() { return PLayerInfo::Info->Score; }

void PrintTo(const Case& c, std::ostream* os) { *os << c.routine; }

class StoppedRoutine : public PlaySceneTest, public ::testing::WithParamInterface<Case> {};

// The Classic score bar adds points a frame at a time; a stuck bar adds none.
bool scoreBarStuck(StoppedRoutine& play) {
  int64_t before = score();
  Timer::timer->ScoreBarProcess(30);
  play.frames(5);
  return score() == before;
}

}  // namespace

TEST_P(StoppedRoutine, LeavesNothingStuck) {
  const Case& c = GetParam();
  openLevel(kFullBoard, c.arcade ? MODE_ARCADE : MODE_CLASSIC);
  c.begin(*this);
  ASSERT_TRUE(c.underWay()) << c.routine << " is not under way";
  c.stop();
  frame();
  EXPECT_FALSE(c.stuck(*this)) << c.routine << " left its state behind";
}

INSTANTIATE_TEST_SUITE_P(
    Routines, StoppedRoutine,
    ::testing::Values(
        Case{"IEDrop", true,
             [](StoppedRoutine& play) {
               JewelObj& jewel = *play.at(3, 4);
               jewel.object().localPosition.y = 8;
               jewel.startFall({3, 4});
               play.frames(5);
             },
             [] { return spawner().CheckIsJewelsMoving(); }, [] { spawner().jewelAt(3, 4)->stopRoutine("IEDrop"); },
             [](StoppedRoutine&) { return spawner().CheckIsJewelsMoving(); }},
        Case{"Respawn", true,
             [](StoppedRoutine& play) {
               play.paint(stripes());
               settleCheck().DELAY = 0.05f;
               settleCheck().setEnabled(true);
               play.stepUntil([] { return spawner().m_bIsRespawning; }, 3.f);
             },
             [] { return spawner().m_bIsRespawning; }, [] { spawner().stopAllRoutines(); },
             [](StoppedRoutine&) { return spawner().m_bIsRespawning; }},
        Case{"IEEnergyInc", true,
             [](StoppedRoutine& play) {
               effects().ScoreInc({0, 0, 0});
               play.frames(3);
             },
             [] { return effects().isEnergyInc; }, [] { effects().object().setActive(false); },
             [](StoppedRoutine&) {
               effects().object().setActive(true);
               return effects().isEnergyInc;
             }},
        Case{"IEScoreBar", false,
             [](StoppedRoutine& play) {
               Timer::timer->ScoreBarProcess(200);
               play.frames(3);
             },
             [] { return score() > 0 && score() < 200; }, [] { Timer::timer->stopRoutine("IEScoreBar"); },
             scoreBarStuck},
        Case{"DestroyType", true,
             [](StoppedRoutine& play) {
               controller().PDestroyType(3, {3, 4, 0});
               play.frame();
             },
             [] { return controller().NoSelect->activeSelf(); }, [] { controller().stopRoutine("DestroyType"); },
             [](StoppedRoutine&) { return controller().NoSelect->activeSelf(); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.routine); });
