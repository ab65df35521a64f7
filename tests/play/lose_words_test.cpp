// The lose panel's few words follow how close the lost level came: "So close!" only when it was.
#include <gtest/gtest.h>

#include <string>

#include "board/JewelSpawner.h"
#include "engine/ui.h"
#include "flow/LoseCheer.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {

using namespace cheer;

// Checks the choice of words without a scene: each row feeds a made-up progress to loseCheer, and
// a second pass looks every expected wording up in allLoseCheers.
TEST(LoseCheer, FollowsHowCloseTheLevelCame) {
  struct Case {
    const char* what;
    LevelProgress progress;
    const char* words;
  };
  // The cells are given as the total and the number still layered, so 8 and 5 mean three cleared.
  // Rows to go is -1 where the star has no distance yet.
  auto arcade = [](int cells, int left, bool starOut, int rowsToGo) {
    LevelProgress p;
    p.layeredCells = cells;
    p.layeredLeft = left;
    p.starOut = starOut;
    p.starRowsToGo = rowsToGo;
    return p;
  };
  // The target comes from the game's own formula, while the scores in the table are fixed numbers:
  // 2500 as half and 4500 as 90 % fit a level 1 target of 5000, and 18000 fits 20000 at level 4.
  // Changing the formula means changing those rows.
  auto classic = [](int level, int64_t score) {
    LevelProgress p;
    p.arcade = false;
    p.level = level;
    p.score = score;
    p.target = Timer::ClassicTarget(level);
    return p;
  };
  // The rows sit on both sides of each limit. With 8 cells, 5 left is still kAnotherGo and 4 left
  // is kProgress; a star three rows up is kNearly and two rows up is kSoClose. In Classic, a low
  // score gives kAnotherGo at level 1 but kClimbed at level 4.
  const Case cases[] = {
      {"nothing cleared", arcade(8, 8, false, -1), kAnotherGo},
      {"under half cleared", arcade(8, 5, false, -1), kAnotherGo},
      {"half cleared", arcade(8, 4, false, -1), kProgress},
      {"all but one cleared", arcade(8, 1, false, -1), kProgress},
      {"the star due at the next refill", arcade(8, 0, true, -1), kNearly},
      {"the star high up", arcade(8, 0, true, 6), kNearly},
      {"the star three rows up", arcade(8, 0, true, 3), kNearly},
      {"the star two rows up", arcade(8, 0, true, 2), kSoClose},
      {"the star one row up", arcade(8, 0, true, 1), kSoClose},
      {"no layered cells, the star one row up", arcade(0, 0, true, 1), kSoClose},
      {"a board with nothing counted", arcade(0, 0, false, -1), kAnotherGo},
      {"Classic level 1 at 0 points", classic(1, 0), kAnotherGo},
      {"Classic level 1 at 2499", classic(1, 2499), kAnotherGo},
      {"Classic level 1 at half", classic(1, 2500), kProgress},
      {"Classic level 1 at 90 %", classic(1, 4500), kSoClose},
      {"Classic level 4 at 0 points", classic(4, 0), kClimbed},
      {"Classic level 4 at 90 %", classic(4, 18000), kSoClose},
  };
  // Compares the characters and not the pointers, since equal words need not share an address.
  for (const Case& c : cases) EXPECT_STREQ(loseCheer(c.progress), c.words) << c.what;
  for (const Case& c : cases) {
    bool listed = false;
    for (const char* words : allLoseCheers()) listed = listed || std::string(words) == c.words;
    EXPECT_TRUE(listed) << c.words << ": every wording is listed, so that its width is measured";
  }
}

// Through the real play scene: the level lost through the level clock, the panel's words read as shown.
class LoseWords : public PlaySceneTest {
 protected:
  // Loses the level at once and waits up to 3 s for the panel. If it never comes, the returned
  // text matches no wording, so the caller's comparison fails with the reason in its message.
  std::string shownWords() {
    Timer::timer->Lost();
    if (!stepUntil([] { return Timer::timer->LoseUI->activeInHierarchy(); }, 3)) return "no lose panel";
    frame();  // the panel starts
    return Timer::timer->LoseUI->findDescendant("Cheer")->getComponent<eng::UiText>()->text;
  }
  GameController& controller() { return *GameController::action; }
};

TEST_F(LoseWords, ArcadeByTheStarObjective) {
  openLevel(boardWith(0, "2,2,2,2,1,1,1"));
  EXPECT_EQ(shownWords(), kAnotherGo) << "nothing done, 0 points: not \"so close\"";

  // The first loss ended that level, so the board is opened again. Its four layered cells lose
  // two, one for each destroyed jewel, which leaves 2 of 4: exactly the half that earns kProgress.
  openLevel(boardWith(0, "2,2,2,2,1,1,1"));
  paint(stripes());
  for (int x : {0, 1}) at(x, 0)->Destroy();
  ASSERT_EQ(controller().CellNotEmpty, 2);
  EXPECT_EQ(shownWords(), kProgress) << "half the layered cells cleared";

  // Column 3 of the full board reaches down to row 0, so the star's row is also the number of rows
  // it has to go: 7 is far, 1 is close.
  for (auto [row, words] : {std::pair{7, kNearly}, std::pair{1, kSoClose}}) {
    openLevel(kFullBoard);
    paint(stripes());
    JewelSpawner::spawn->SpawnStar({3, float(row)});
    controller().isStar = true;
    EXPECT_EQ(shownWords(), words) << "the star " << row << " rows above its goal";
  }
}

TEST_F(LoseWords, ClassicByTheShareOfTheTarget) {
  struct Case {
    int level;
    int64_t score;
    const char* words;
  };
  // 4600 lies above the 4500 that the table treats as 90 % of level 1, so it is close. Level 3 at
  // 1000 points is not, and gets the words for having climbed.
  for (Case c : {Case{1, 0, kAnotherGo}, Case{1, 4600, kSoClose}, Case{3, 1000, kClimbed}}) {
    openLevel(kFullBoard, MODE_CLASSIC, c.level);
    // The score is set after the level has opened and before the loss, which is when the words are
    // chosen.
    PLayerInfo::Info->Score = c.score;
    EXPECT_EQ(shownWords(), c.words) << "level " << c.level << " at " << c.score;
  }
}

}  // namespace
