/*
 * Runs the real play scene for tests: a level text is registered and loaded, the world is stepped
 * until play opens, and the board is then read, repainted or played on. Input and timed waits go
 * through frame(), which steps the world, moves the input on and can check the board after every
 * step. The scene is reached through the game's global objects, so start() has to come before
 * anything that needs a jewel. Boards are written as text with the top row first, while y counts
 * up from 0 at the bottom.
 */
#include "play_fixture.h"

#include <cmath>

#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "common/RunState.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "flow/PLayerInfo.h"
#include "play/BoardInvariant.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "scenes/play_scene.h"
#include "tests/support/test_support.h"

namespace playtest {

std::string levelText(const std::vector<std::string>& rows) { return testsupport::levelText(rows); }

// The run state is global and outlives a test, so it is reset before the scene is registered. The
// fixed seed gives every test the same sequence of random draws.
PlayFixture::PlayFixture() {
  RunState::reset();
  eng::random().seed(20240611);
  registerPlayScene(world);
}

// The registered level texts are global too; left in place, they would still be there for the next
// test.
PlayFixture::~PlayFixture() {
  clearLevelTexts();
  RunState::reset();
}

// Texts, mode and player are all set before the scene is loaded, because the level is built from
// them. Assigning a fresh Player drops whatever an earlier load left in it.
void PlayFixture::loadOnly(const std::string& text, bool arcade) {
  registerLevelText(kLevelName, text);
  registerLevelText("classic", text);  // Classic mode always plays the board "classic"
  PLayerInfo::MODE = arcade ? 1 : 0;
  PLayerInfo::MapPlayer = Player{};
  PLayerInfo::MapPlayer.Level = 2;  // level 1 opens the help panel
  PLayerInfo::MapPlayer.Name = kLevelName;
  world.loadSceneNow("PlayScene");
}

void PlayFixture::start(const std::vector<std::string>& rows, bool arcade) {
  loadOnly(levelText(rows), arcade);
  // The game's objects appear while the scene starts, so each is tested before use. The board
  // being ready is not enough: the cover NoSelect must be off as well. A failed ASSERT leaves only
  // this method, and the calling test goes on unless it checks for the failure.
  ASSERT_TRUE(stepUntil(
      [] {
        auto* c = GameController::action.get();
        return c && GribManager::cell && GribManager::cell->isBoardReady && c->NoSelect && !c->NoSelect->activeSelf();
      },
      3.f))
      << "play never opened";
}

void PlayFixture::frame() {
  // The world must see the input before nextFrame moves it on, or a press made since the last
  // frame would be lost. A broken board is reported without ending the test, together with the
  // frame it appeared in.
  world.step(kFrame, input);
  input.nextFrame();
  if (checkInvariant)
    if (auto broken = checkBoardInvariant()) ADD_FAILURE() << "frame " << world.time().frame << ": " << *broken;
}

void PlayFixture::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Rounds up to whole frames, so 0.01 s, or 0.6 of a frame, still runs one. Taking off 0.001 first
// keeps a float product such as 12.0001 at 12 frames instead of 13.
void PlayFixture::seconds(float s) { frames(int(std::ceil(s * 60 - 1e-3f))); }

JewelObj* PlayFixture::at(int x, int y) const {
  return JewelSpawner::spawn ? JewelSpawner::spawn->jewelAt(x, y) : nullptr;
}

// An empty place gives -1, which no jewel kind in a picture uses.
int PlayFixture::kindAt(int x, int y) const {
  JewelObj* j = at(x, y);
  return j ? j->jewel.JewelType : -1;
}

// Changes the jewel in place and looks for no match, so a painted line stays until something else
// resolves it. The picture follows only when the kind has an entry in JewelSprite.
void PlayFixture::setKind(int x, int y, int kind, int power) {
  JewelObj* j = at(x, y);
  ASSERT_NE(j, nullptr) << "no jewel at " << x << "," << y;
  j->jewel.JewelType = kind;
  j->jewel.JewelPower = power;
  auto& sprites = JewelSpawner::spawn->JewelSprite;
  if (j->render && kind >= 0 && size_t(kind) < sprites.size()) j->render->sprite = sprites[size_t(kind)];
}

// A dot leaves the place as it is, and a blank only checks that no jewel is there; it removes
// nothing. Any other character but M is read as a digit. With nine rows, picture row 0 is y = 8.
void PlayFixture::paint(const KindPicture& picture) {
  ASSERT_EQ(picture.size(), size_t(kBoardRows));
  for (int row = 0; row < kBoardRows; ++row) {
    ASSERT_EQ(picture[size_t(row)].size(), size_t(kBoardColumns));
    int y = kBoardRows - 1 - row;
    for (int x = 0; x < kBoardColumns; ++x) {
      char c = picture[size_t(row)][size_t(x)];
      if (c == '.') continue;
      if (c == ' ') {
        EXPECT_EQ(at(x, y), nullptr) << "a jewel at " << x << "," << y;
        continue;
      }
      setKind(x, y, c == 'M' ? kMagicJewelType : c - '0');
    }
  }
}

// Writes the board in the layout paint() reads, top row first, with the star as an asterisk, for
// which paint() has no case.
std::vector<std::string> PlayFixture::kinds() const {
  std::vector<std::string> rows;
  for (int y = kBoardRows - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < kBoardColumns; ++x) {
      int k = kindAt(x, y);
      row += k < 0 ? ' ' : k == kMagicJewelType ? 'M' : k == kStarJewelType ? '*' : char('0' + k);
    }
    rows.push_back(row);
  }
  return rows;
}

eng::Vec2 PlayFixture::screenOf(int x, int y) const {
  return world.mainCamera()->worldToScreen({float(x), float(y), 0});
}

// Runs one frame with the finger down and leaves it down, so a test can slide or wait before
// calling release().
void PlayFixture::press(eng::Vec2 screen) {
  input.press(screen);
  frame();
}

void PlayFixture::release() {
  input.release();
  frame();
}

// Hands the pair straight to the rule check, without input or selection and without running a
// frame. Both places must hold a jewel.
void PlayFixture::swap(BoardPlace a, BoardPlace b) {
  JewelObj* ja = at(a.x, a.y);
  JewelObj* jb = at(b.x, b.y);
  ASSERT_TRUE(ja && jb);
  GameController::action->RuleChecker(ja->object(), jb->object());
}

// Gives -1 while there is no player info, so that a missing scene is not mistaken for a score of
// 0.
int PlayFixture::score() const { return PLayerInfo::Info ? PLayerInfo::Info->Score : -1; }
int PlayFixture::combo() const { return EffectSpawner::effect ? EffectSpawner::effect->ComboCount : -1; }

}  // namespace playtest

namespace playtest {

// The kind is 3 + (x + y) % 3, so the bottom row reads 3453453 and each row above is shifted by
// one. Neighbours always differ, which leaves no line, and kinds 0 to 2 stay free for tests to
// paint with.
KindPicture stripes() {
  KindPicture p(9, std::string(7, '0'));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x) p[size_t(8 - y)][size_t(x)] = char('3' + (x + y) % 3);
  return p;
}

// Works on its own copy, so the caller's picture is unchanged. A negative kind becomes a blank,
// and a later entry for the same place replaces an earlier one.
KindPicture with(KindPicture picture, std::initializer_list<KindAt> kinds) {
  for (const KindAt& k : kinds)
    picture[size_t(8 - k.y)][size_t(k.x)] = k.kind == kMagicJewelType ? 'M' : k.kind < 0 ? ' ' : char('0' + k.kind);
  return picture;
}

// An empty entry becomes (-1,-1) instead of being skipped, so positions in the result match those
// in the list.
std::vector<BoardPlace> places(const JewelList& list) {
  std::vector<BoardPlace> out;
  for (const auto& j : list) out.push_back(j ? toPlace(j->jewel.JewelPosition) : BoardPlace{-1, -1});
  return out;
}

}  // namespace playtest
