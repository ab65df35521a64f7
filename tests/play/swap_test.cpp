// The swap: refusals, accepted lines of 3, 4 and 5, and the magic jewel.
#include <gtest/gtest.h>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "engine/animation.h"
#include "engine/prefs.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// A null jewel or one without an animation counts as not playing.
bool playing(JewelObj* j, const char* clip) {
  eng::Animation* anim = j ? j->spriteAnimation() : nullptr;
  return anim && anim->isPlaying(clip);
}
}  // namespace

class Swap : public PlaySceneTest {};

TEST_F(Swap, RefusedSwapChangesNothingAndNudgesBoth) {
  struct Case {
    BoardPlace a, b;
    const char* clipA;
    const char* clipB;
  };
  // Each clip is named for the side on which the other jewel stands: a at (2,4) with b to its
  // right plays MoveBack_Right, b plays MoveBack_Left.
  const Case cases[] = {
      {{2, 4}, {3, 4}, "MoveBack_Right", "MoveBack_Left"},
      {{2, 4}, {2, 5}, "MoveBack_Up", "MoveBack_Down"},
  };
  for (const Case& c : cases) {
    openLevel(kFullBoard);
    paint(stripes());
    JewelObj* a = at(c.a.x, c.a.y);
    JewelObj* b = at(c.b.x, c.b.y);
    std::vector<std::string> before = kinds();
    swap(c.a, c.b);
    EXPECT_EQ(kinds(), before);
    // Kinds alone would not show two jewels of one kind trading places, so the objects are
    // compared as well.
    EXPECT_EQ(at(c.a.x, c.a.y), a);
    EXPECT_EQ(at(c.b.x, c.b.y), b);
    EXPECT_TRUE(playing(a, c.clipA)) << c.clipA;
    EXPECT_TRUE(playing(b, c.clipB)) << c.clipB;
    EXPECT_EQ(combo(), 0);
    seconds(1);
    EXPECT_EQ(kinds(), before) << "no drop follows";
  }
}

TEST_F(Swap, LineOfThreeDestroysExactlyThoseThree) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 5, 0}}));
  JewelObj* mover = at(2, 5);
  JewelObj* partner = at(2, 4);
  std::vector<std::string> before = kinds();
  swap({2, 5}, {2, 4});
  EXPECT_EQ(combo(), 1);
  EXPECT_EQ(at(2, 5), partner) << "the partner stands at the mover's old place";
  // Both jewels must carry their new places. The mover is read through its pointer because the
  // line has already taken it off the board at (2,4).
  EXPECT_EQ(partner->jewel.JewelPosition, (eng::Vec2{2, 5}));
  EXPECT_EQ(mover->jewel.JewelPosition, (eng::Vec2{2, 4}));
  std::vector<std::string> now = kinds();
  int gone = 0;
  // Counting blanks over the whole board shows that nothing else went with the line; no frame has
  // been stepped, so no refill hides a gap.
  for (int r = 0; r < 9; ++r)
    for (int x = 0; x < 7; ++x) gone += now[size_t(r)][size_t(x)] == ' ';
  EXPECT_EQ(gone, 3);
  EXPECT_EQ(at(0, 4), nullptr);
  EXPECT_EQ(at(1, 4), nullptr);
  EXPECT_EQ(at(2, 4), nullptr);
}

TEST_F(Swap, LineOfFourMakesABoomOfItsKindAtTheMovedPlace) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 1}, {1, 4, 1}, {3, 4, 1}, {2, 5, 1}}));
  swap({2, 5}, {2, 4});
  EXPECT_EQ(at(2, 4), nullptr) << "the four are gathered at once";
  // 23 frames are 0.383 s and 25 are 0.417 s, on either side of the 0.4 s after which the BOOM
  // appears.
  frames(23);
  EXPECT_EQ(at(2, 4), nullptr) << "not before 0.4 s";
  frames(2);
  JewelObj* boom = at(2, 4);
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->jewel.JewelType, 1);
  EXPECT_EQ(boom->jewel.JewelPower, code(Power::BOOM));
  EXPECT_EQ(combo(), 1);
}

TEST_F(Swap, LShapeOfFiveMakesAMagicJewel) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 3, 0}, {2, 2, 0}, {3, 4, 0}}));
  // Kind 0 arriving at (2,4) joins (0,4), (1,4) in the row and (2,3), (2,2) in the column. Neither
  // arm is longer than three; the five together, corner counted once, make the magic jewel.
  swap({3, 4}, {2, 4});
  frames(26);
  JewelObj* magic = at(2, 4);
  ASSERT_NE(magic, nullptr);
  EXPECT_EQ(magic->jewel.JewelType, kMagicJewelType);
  EXPECT_EQ(magic->jewel.JewelPower, code(Power::MAGIC));
  EXPECT_EQ(magic->object().name(), "JewelMagic");
}

TEST_F(Swap, MagicSwapClearsThePartnersKind) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{3, 4, kMagicJewelType}}));
  // The loop below proves something only if the partner really is of kind 3.
  ASSERT_EQ(kindAt(2, 4), 3);
  swap({3, 4}, {2, 4});
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_NE(kindAt(x, y), 3) << "kind 3 left at " << x << "," << y;
  EXPECT_EQ(at(2, 4), nullptr) << "the magic jewel is destroyed too";
  // The partner moved here in the swap and went with its kind.
  EXPECT_EQ(at(3, 4), nullptr);
}

TEST_F(Swap, BothLinesOfOneSwapResolve) {
  openLevel(kFullBoard);
  // Moving kind 0 right into (3,4) lines up with (4,4),(5,4); kind 1 moving left into (2,4) with (0,4),(1,4).
  paint(with(stripes(), {{2, 4, 0}, {4, 4, 0}, {5, 4, 0}, {3, 4, 1}, {0, 4, 1}, {1, 4, 1}}));
  swap({2, 4}, {3, 4});
  EXPECT_EQ(combo(), 2);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(at(x, 4), nullptr) << x;
}

// The new BOOM jewel can be picked up only 0.2 s after it appears: a press in that time selects nothing.
TEST_F(Swap, NewSpecialJewelIsTouchableOnlyAfterPointTwoSeconds) {
  eng::prefs().setInt("HELP_BOOM", 1);  // the first Boom's help page would hold the board
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 1}, {1, 4, 1}, {3, 4, 1}, {2, 5, 1}}));
  swap({2, 5}, {2, 4});
  ASSERT_TRUE(stepUntil([&] { return at(2, 4) != nullptr; }, 1.f));
  JewelObj* boom = at(2, 4);
  frames(5);  // 0.08 s old
  press(screenOf(2, 4));
  release();
  EXPECT_FALSE(GameController::action->Pointer) << "too young to be touched";
  frames(6);  // 0.22 s old
  // Same jewel, same press: only its age differs from the first try, so the delay alone explains
  // the refusal.
  ASSERT_EQ(at(2, 4), boom);
  press(screenOf(2, 4));
  release();
  EXPECT_EQ(GameController::action->Pointer.get(), &boom->object()) << "now it is selected";
}

// Each line of five or more strikes twice at random, a line of four once.
TEST_F(Swap, RandomClearingsFollowLongLines) {
  struct Case {
    int length;
    int strikes;
  };
  // Five iced cells leave a target for each of the two strikes, and each strike melts one. The
  // extra jewel at (4,1) makes the line along row 1 five long instead of four.
  for (const Case c : {Case{5, 2}, Case{4, 1}}) {
    openLevel(boardWith(8, "15,15,15,15,15,1,1"));  // the strikes melt this ice, far from the line
    KindPicture picture = with(stripes(), {{0, 1, 0}, {1, 1, 0}, {3, 1, 0}, {2, 2, 0}});
    if (c.length == 5) picture = with(picture, {{4, 1, 0}});
    paint(picture);
    swap({2, 2}, {2, 1});
    int melted = 0;
    for (int x = 0; x < 5; ++x) melted += GribManager::cell->GribCellObj[x][8]->cell.CellEffect == 0;
    EXPECT_EQ(melted, c.strikes) << "line of " << c.length;
  }
}
