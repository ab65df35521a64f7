// Hints: showing the stored move, counting hints, the offer panel.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "play/Supporter.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
bool hinting(JewelObj* j) { return j && j->spriteAnimation() && j->spriteAnimation()->isPlaying("Suggesttion_New"); }
bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

class Hints : public PlaySceneTest {
 protected:
  void SetUp() override {
    openLevel(kFullBoard);
    paint(with(stripes(), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}));
  }
  Supporter& finder() { return *Supporter::sp; }
};

TEST_F(Hints, NothingStoredUsesNoHint) {
  finder().AvaiableObj = {};
  finder().PlaySuggestionAnim();
  EXPECT_EQ(finder().m_iHintNum, 2);
}

TEST_F(Hints, ShowsTheStoredPairUntilTheBoardIsTouched) {
  ASSERT_TRUE(finder().isNoMoreMove());
  finder().PlaySuggestionAnim();
  EXPECT_EQ(finder().m_iHintNum, 1);
  EXPECT_EQ(finder().txHint->text, "1");
  EXPECT_TRUE(hinting(at(3, 5)));
  EXPECT_TRUE(hinting(at(3, 4)));
  EXPECT_TRUE(at(3, 5)->m_arrObjArrow[0]->activeSelf());
  frames(20);
  press(screenOf(0, 0));
  release();
  EXPECT_FALSE(hinting(at(3, 5)));
  EXPECT_FALSE(at(3, 5)->m_arrObjArrow[0]->activeSelf());
  EXPECT_EQ(at(3, 5)->spriteObject()->localRotation, 0.f);
}

// The second ad network has no video to give: every load fails.
class HintsWithoutVideo : public Hints {
 protected:
  void SetUp() override {
    eng::settings().set("ads_fail", "secondary");
    Hints::SetUp();
  }
  void TearDown() override { eng::settings().set("ads_fail", "none"); }
};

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
  finder().WatchVideoSuccessful();
  EXPECT_EQ(finder().m_iHintNum, 10);
  EXPECT_FALSE(shown(finder().objMenuAskHint));
}
