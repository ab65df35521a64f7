// Hints: showing the stored move, counting hints, the offer panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/JewelSpawner.h"
#include "engine/animation.h"
#include "engine/settings.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "play/Supporter.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// A missing jewel, or one without an animation, counts as not hinting, so a failed lookup makes an
// EXPECT_TRUE fail instead of crashing the test.
bool hinting(JewelObj* j) { return j && j->spriteAnimation() && j->spriteAnimation()->isPlaying("Suggesttion_New"); }
bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

class Hints : public PlaySceneTest {
 protected:
  // Kind 0 does not occur in the stripes, so the three painted jewels make the one intended move:
  // (3,5) goes down to (3,4) and lines up with (4,4) and (5,4).
  void SetUp() override {
    openLevel(kFullBoard);
    paint(with(stripes(), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}));
  }
  Supporter& finder() { return *Supporter::sp; }
};

TEST_F(Hints, NothingStoredUsesNoHint) {
  // With the stored pair emptied there is nothing to point at, so the call must leave the count at
  // the 2 it starts with.
  finder().AvaiableObj = {};
  finder().PlaySuggestionAnim();
  EXPECT_EQ(finder().m_iHintNum, 2);
}

TEST_F(Hints, ShowsTheStoredPairUntilTheBoardIsTouched) {
  // Despite its name, isNoMoreMove returns true when a move exists. It also stores the pair that
  // PlaySuggestionAnim shows, so it has to run first.
  ASSERT_TRUE(finder().isNoMoreMove());
  finder().PlaySuggestionAnim();
  EXPECT_EQ(finder().m_iHintNum, 1);
  EXPECT_EQ(finder().txHint->text, "1");
  EXPECT_TRUE(hinting(at(3, 5)));
  EXPECT_TRUE(hinting(at(3, 4)));
  EXPECT_TRUE(at(3, 5)->m_arrObjArrow[0]->activeSelf());
  frames(20);
  // The press lands on a cell outside the hinted pair: touching the board anywhere else must end
  // the hint too.
  press(screenOf(0, 0));
  release();
  EXPECT_FALSE(hinting(at(3, 5)));
  EXPECT_FALSE(at(3, 5)->m_arrObjArrow[0]->activeSelf());
  // The clip was cut off after some 20 frames, so the picture must be put back upright and not
  // stay at whatever angle it had reached.
  EXPECT_EQ(at(3, 5)->spriteObject()->localRotation, 0.f);
}

// Each arrow stays on its own jewel's cell through the whole bobbing clip: on the cell's edge it reads as
// belonging to the jewel above.
TEST_F(Hints, ArrowsStayOnTheirOwnJewelsCell) {
  ASSERT_TRUE(finder().isNoMoreMove());
  finder().PlaySuggestionAnim();
  // The board's matrix turns cell coordinates into world ones, and its scale is the size of one
  // cell, so half is the distance from a cell's centre to its edge.
  const eng::Affine board = JewelSpawner::spawn->JewelParent->worldMatrix();
  const float half = 0.5f * board.scale().y;
  // A corner at the cell's centre gives -0.5 and one on the edge gives 0, so -1 lies below every
  // possible reading and the first corner replaces it.
  float worst = -1;  // how far an arrow's corner came past its cell's edge, in cells
  for (int f = 0; f < 60; ++f) {
    for (BoardPlace p : {BoardPlace{3, 5}, BoardPlace{3, 4}}) {
      eng::SceneObject& arrow = *at(p.x, p.y)->m_arrObjArrow[0];
      eng::Vec2 size = arrow.getComponent<eng::SpriteRenderer>()->size;
      eng::Vec3 centre = board.apply({float(p.x), float(p.y), 0});
      // The four corners go through the arrow's own world matrix, so any turn or scaling the clip
      // applies is measured as well.
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          eng::Vec3 corner = arrow.worldMatrix().apply({sx * size.x, sy * size.y, 0});
          worst = std::max({worst, (std::abs(corner.x - centre.x) - half) / (2 * half),
                            (std::abs(corner.y - centre.y) - half) / (2 * half)});
        }
    }
    frame();
  }
  EXPECT_LE(worst, 0.f) << "an arrow reaches past its cell";
}

// The second ad network has no video to give: every load fails.
class HintsWithoutVideo : public Hints {
 protected:
  // The failing network is set before the level opens, so whatever the scene loads at its start
  // already meets it.
  void SetUp() override {
    eng::settings().set("ads_fail", "secondary");
    Hints::SetUp();
  }
  // The setting is reached through a global accessor and not through the fixture, so it is put
  // back for the tests that follow.
  void TearDown() override { eng::settings().set("ads_fail", "none"); }
};

// The count runs 2, 1, 0 over the first two calls, and only the third call, made at 0, opens the
// offer. Page 1 shows objBtnYes1 and page 2 shows objBtnOk2; the failed load turns the page
// without closing the panel.
TEST_F(HintsWithoutVideo, WithoutHintsTheOfferOpensAndAVideoGivesTen) {
  ASSERT_TRUE(finder().isNoMoreMove());
  finder().PlaySuggestionAnim();
  finder().PlaySuggestionAnim();
  EXPECT_EQ(finder().m_iHintNum, 0) << "two hints on the same pair";
  EXPECT_FALSE(shown(finder().objMenuAskHint));
  finder().PlaySuggestionAnim();
  EXPECT_TRUE(shown(finder().objMenuAskHint));
  EXPECT_TRUE(shown(finder().objBtnYes1));
  EXPECT_FALSE(shown(finder().objBtnOk2));
  finder().ShowRewardedAd();
  EXPECT_TRUE(shown(finder().objBtnOk2)) << "no video ready: page 2";
  EXPECT_FALSE(shown(finder().objBtnYes1));
  EXPECT_TRUE(shown(finder().objMenuAskHint));
  // Called directly, since no video can play here. It lifts the count from 0 to 10 and closes the
  // panel.
  finder().WatchVideoSuccessful();
  EXPECT_EQ(finder().m_iHintNum, 10);
  EXPECT_FALSE(shown(finder().objMenuAskHint));
}
