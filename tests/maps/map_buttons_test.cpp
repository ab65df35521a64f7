// A level button's looks from its record, and what pressing one does: open its pop-up, remember it, and do
// nothing when it is locked, while the map is busy, or when the press became a drag of the map.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "flow/PlayerUtils.h"
#include "map_fixture.h"

namespace {

using ButtonsTest = MapSceneTest;

eng::SpriteRenderer* part(int level, size_t child) {
  eng::SceneObject* b = MapSceneTest::button(level);
  eng::SceneObject* c = b ? b->child(child) : nullptr;
  return c ? c->getComponent<eng::SpriteRenderer>() : nullptr;
}

TEST_F(ButtonsTest, LooksFollowTheRecord) {
  // Level 3 won with 1 star, 4 with 2, 5 with 3; 6 open without stars; 7 locked.
  eng::prefs().setString(PlayerUtils::KEY_DATA, "False,3,90000,0,False,2,70000,0,False,1,50000,0,False,2,61000,0,"
                                                "False,3,85000,0,False,0,0,0,True,0,0,0,");
  eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
  eng::prefs().setString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "NO");
  openMap();
  const std::vector<eng::Sprite>& looks = loader().MapSprite;
  ASSERT_EQ(looks.size(), 5u);
  struct Case {
    int level;
    size_t face;
    int stars;  // -1: no star slots shown
    bool touchable;
  };
  for (Case c : {Case{3, 2, 1, true}, Case{4, 2, 2, true}, Case{5, 2, 3, true}, Case{6, 1, 0, true},
                 Case{7, 0, -1, false}, Case{500, 0, -1, false}}) {
    ASSERT_NE(button(c.level), nullptr) << c.level;
    EXPECT_EQ(part(c.level, 0)->sprite, looks[c.face]) << c.level;
    for (int i = 0; i < 3; ++i) {
      eng::SpriteRenderer* slot = part(c.level, size_t(2 + i));
      if (c.stars < 0) {
        EXPECT_EQ(slot, nullptr) << c.level << ": a locked level has no star slots";
        continue;
      }
      ASSERT_NE(slot, nullptr) << c.level << " slot " << i;
      EXPECT_TRUE(slot->enabled()) << c.level;
      EXPECT_EQ(slot->sprite, looks[i < c.stars ? 3 : 4]) << c.level << " slot " << i;
    }
    EXPECT_TRUE(button(c.level)->child(1)->activeSelf()) << "the number is always shown";
    EXPECT_EQ(button(c.level)->getComponent<eng::Collider2D>()->enabled(), c.touchable) << c.level;
  }
  EXPECT_EQ(button(1)->localScale, (eng::Vec3{0.625f, 0.6f, 1})) << "world 1's buttons are drawn smaller";

  // A level opened while the map is up gets its three slots once, however often its looks are set again.
  Map* seventh = button(7)->getComponent<Map>();
  seventh->map.Locked = false;
  seventh->map.Stars = 2;
  seventh->SetMapInfo();
  seventh->SetMapInfo();
  EXPECT_EQ(button(7)->childCount(), 5u) << "face, number and three star slots";
  for (int i = 0; i < 3; ++i) {
    eng::SpriteRenderer* slot = part(7, size_t(2 + i));
    ASSERT_NE(slot, nullptr) << "slot " << i;
    EXPECT_EQ(slot->sprite, looks[i < 2 ? 3 : 4]) << "slot " << i;
    EXPECT_EQ(slot->size, button(5)->child(size_t(2 + i))->getComponent<eng::SpriteRenderer>()->size);
    EXPECT_EQ(slot->object().localPosition, button(5)->child(size_t(2 + i))->localPosition) << "slot " << i;
  }
}

TEST_F(ButtonsTest, AnOpenButtonOpensItsPopUpAndIsRemembered) {
  storeProgress(40);
  openMap();
  ASSERT_TRUE(popUpOpen());
  pressButton("BtnClose");
  ASSERT_FALSE(popUpOpen());
  tapLevel(37);
  EXPECT_EQ(popUpLevel(), 37);
  EXPECT_EQ(popUpText(6), "37");
  EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), 37);
  EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOS, 0), button(37)->position().y);
  EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOSX, 0), button(37)->position().x);
  EXPECT_EQ(camera().StarPoint->position().xy(), button(37)->position().xy()) << "the marker is put there at once";
  EXPECT_FALSE(DataLoader::enableclick);
  EXPECT_EQ(button(37)->child(0)->localScale.x, Map::kFaceScale);
}

TEST_F(ButtonsTest, NothingHappensOnALockedButtonOrAfterADrag) {
  storeProgress(40);
  openMap();
  pressButton("BtnClose");
  tapLevel(41);
  EXPECT_FALSE(popUpOpen()) << "a locked button cannot be touched";
  float cameraBefore = camera().object().position().y;
  pressAndDrag(button(35)->position(), 120);
  EXPECT_NE(camera().object().position().y, cameraBefore) << "the map was dragged";
  EXPECT_FALSE(popUpOpen()) << "a press that became a drag does nothing";
  EXPECT_EQ(button(35)->child(0)->localScale.x, Map::kFaceScale) << "and the button does not stay swollen";
  EXPECT_FALSE(CameraMovement::movement);
  // While the map is busy (the pop-up just opened elsewhere, a marker moving), buttons do not react.
  DataLoader::enableclick = false;
  tapLevel(36);
  EXPECT_FALSE(popUpOpen());
}

// Only the buttons near the camera are drawn; the others keep their looks and touch areas for when they come
// into view again.
TEST_F(ButtonsTest, OnlyTheButtonsNearTheCameraAreDrawn) {
  storeProgress(450);
  openMap();
  pressButton("BtnClose");
  auto drawn = [](int level) {
    eng::SceneObject* b = button(level);
    bool face = part(level, 0)->enabled();
    EXPECT_EQ(b->child(1)->getComponent<eng::TextMesh>()->enabled(), face) << level;
    return face;
  };
  auto starsShown = [](int level) {
    eng::SpriteRenderer *left = part(level, 2), *right = part(level, 4);
    return left && right && left->enabled() && right->enabled();
  };
  EXPECT_TRUE(drawn(450));
  EXPECT_TRUE(drawn(451));
  EXPECT_FALSE(starsShown(451)) << "locked";
  EXPECT_FALSE(drawn(300));
  EXPECT_FALSE(starsShown(300));
  EXPECT_TRUE(button(300)->getComponent<eng::Collider2D>()->enabled()) << "still open";

  DataLoader::m_iLastLevelOffline = 300;
  camera().SetCurCamera(-1);
  frames(2);
  EXPECT_TRUE(drawn(300));
  EXPECT_TRUE(starsShown(300));
  EXPECT_EQ(part(300, 2)->sprite, loader().MapSprite[3]) << "its looks as they were";
  EXPECT_FALSE(drawn(450));
  EXPECT_FALSE(drawn(1)) << "the bottom of the map is far below";
  tapLevel(300);
  EXPECT_EQ(popUpLevel(), 300);
}

}  // namespace
