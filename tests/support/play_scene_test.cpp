/*
 * Drives the play scene for tests: it loads a level, waits until play is open, and reads or sets
 * jewels by board place. Loading fills PLayerInfo first and then builds the scene through the
 * builder registered in the constructor. Board pictures list the top row first while y counts from
 * the bottom, so the helpers turn rows over with kBoardRows - 1 - y. Much of the state is reached
 * through static pointers, which are set only while a play scene exists.
 */
#include "tests/support/play_scene_test.h"

#include "board/GribManager.h"
#include "common/BoardCoords.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/BoardInvariant.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "scenes/play_scene.h"
#include "scenes/services_object.h"
#include "tests/support/test_support.h"

std::ostream& operator<<(std::ostream& os, const BoardPlace& p) { return os << "(" << p.x << "," << p.y << ")"; }

namespace testsupport {
namespace {

constexpr const char* kLevelName = "play-test";

// MapPlayer is reset before it is filled, so nothing of an earlier level stays in the fields not
// set here.
void select(uint8_t mode, int level, const std::string& name) {
  PLayerInfo::MODE = mode;
  PLayerInfo::MapPlayer = Player{};
  PLayerInfo::MapPlayer.Level = level;
  PLayerInfo::MapPlayer.Name = name;
}

void removeObject(eng::World& world, const char* name) {
  if (eng::SceneObject* object = world.find(name)) world.destroy(*object);
}

}  // namespace

// Row 0 is the bottom of the board and so replaces the last string; row kBoardRows - 1 replaces
// the first.
std::vector<std::string> boardWith(int row, const std::string& line) {
  std::vector<std::string> rows = kFullBoard;
  rows[size_t(kBoardRows - 1 - row)] = line;
  return rows;
}

// Kinds 3, 4 and 5 repeat along rows and columns: places (0,0) to (3,0) get 3, 4, 5, 3. Neighbours
// in a line always differ, so the picture holds no match.
KindPicture stripes() {
  KindPicture p(kBoardRows, std::string(kBoardColumns, '0'));
  forEachColumnMajor([&](int x, int y) { p[size_t(kBoardRows - 1 - y)][size_t(x)] = char('3' + (x + y) % 3); });
  return p;
}

// Changes a copy of the picture. A negative kind becomes a blank, which paint() reads as a place
// that must be empty, and if a place is listed twice the later entry wins.
KindPicture with(KindPicture picture, std::initializer_list<KindAt> kinds) {
  for (const KindAt& k : kinds)
    picture[size_t(kBoardRows - 1 - k.y)][size_t(k.x)] =
        k.kind == kMagicJewelType ? 'M' : k.kind < 0 ? ' ' : char('0' + k.kind);
  return picture;
}

// A null entry becomes (-1,-1) instead of being skipped, so the result keeps the length and order
// of the list.
std::vector<BoardPlace> places(const JewelList& list) {
  std::vector<BoardPlace> out;
  for (const auto& j : list) out.push_back(j ? toPlace(j->jewel.JewelPosition) : BoardPlace{-1, -1});
  return out;
}

PlaySceneTest::PlaySceneTest(uint32_t seed) : GameTest(seed) {
  world.registerScene("PlayScene", [this](eng::World& w) {
    scenesBuilt.push_back("PlayScene");
    hud = buildPlayScene(w);
    // Without the board's build, its drop and refill and its move finder, nothing moves the jewels a test
    // places but the test itself.
    if (!withBoard)
      for (const char* board : {"GribManager", "SpawnController", "Supporter"}) removeObject(w, board);
  });
}

// Replaces a scene by one that only notes its name and adds the surviving services, so a test can
// see where the game went. The name is kept as a pointer and must live as long as the
// registration; a literal does.
void PlaySceneTest::standInScene(const char* name) {
  world.registerScene(name, [this, name](eng::World& w) {
    scenesBuilt.push_back(name);
    addSurvivingServices(w);
  });
}

void PlaySceneTest::loadLevelText(const std::string& text, uint8_t mode, int level) {
  registerLevelText(kLevelName, text);
  registerLevelText("classic", text);  // Classic mode always plays the board "classic"
  select(mode, level, kLevelName);
  world.loadSceneNow("PlayScene");
}

void PlaySceneTest::loadLevel(const std::vector<std::string>& rows, uint8_t mode, int level) {
  loadLevelText(levelText(rows), mode, level);
}

// A failed ASSERT leaves only this helper, not the test that called it. The same holds for the
// other helpers that use ASSERT.
void PlaySceneTest::openLevel(const std::vector<std::string>& rows, uint8_t mode, int level) {
  loadLevel(rows, mode, level);
  ASSERT_TRUE(stepUntil(playOpen, 3.f)) << "play never opened";
}

void PlaySceneTest::openAssetLevel(int level) {
  select(MODE_ARCADE, level, std::to_string(level));
  world.loadSceneNow("PlayScene");
  ASSERT_TRUE(stepUntil(playOpen, 3.f)) << "level " << level << " never opened";
}

// Play is open once the controller exists, the board reports ready and the NoSelect object is
// hidden. The pointers are tested first because the scene may not have set them yet.
bool PlaySceneTest::playOpen() {
  GameController* c = GameController::action.get();
  return c && GribManager::cell && GribManager::cell->isBoardReady && c->NoSelect && !c->NoSelect->activeSelf();
}

void PlaySceneTest::loadPlayScene(uint8_t mode, int level) {
  select(mode, level, std::to_string(level));
  world.loadSceneNow("PlayScene");
  frame();  // the starts run
}

// For scenes loaded with withBoard off: playOpen() needs a GribManager, so waiting for it would
// not help. The clock, the game state and noSelect are set by hand instead. The play scene must be
// loaded, as the pointers are used unchecked.
void PlaySceneTest::openPlayWithoutBoard() {
  Timer::timer->TimeTick(true);
  GameController::action->GameState = Timer::PLAYING;
  hud.noSelect->setActive(false);
}

JewelObj& PlaySceneTest::placeJewel(int x, int y, int kind, int power) {
  JewelSpawner& spawner = *JewelSpawner::spawn;
  eng::SceneObject* object = spawner.JewelInstantiate(x, y);
  EXPECT_NE(object, nullptr) << "no jewel made at " << x << "," << y;
  // The spawner is given only the place, so the kind and power the test wants are written over
  // whatever the new jewel came with.
  setKind(x, y, kind, power);
  return *object->getComponent<JewelObj>();
}

JewelObj* PlaySceneTest::at(int x, int y) const {
  return JewelSpawner::spawn ? JewelSpawner::spawn->jewelAt(x, y) : nullptr;
}

// Gives -1 where there is no jewel or no spawner.
int PlaySceneTest::kindAt(int x, int y) const {
  JewelObj* j = at(x, y);
  return j ? j->jewel.JewelType : -1;
}

void PlaySceneTest::setKind(int x, int y, int kind, int power) {
  JewelObj* j = at(x, y);
  ASSERT_NE(j, nullptr) << "no jewel at " << x << "," << y;
  j->jewel.JewelType = kind;
  j->jewel.JewelPower = power;
  auto& sprites = JewelSpawner::spawn->JewelSprite;
  // Keeps the picture in step with the kind. A kind with no entry in JewelSprite leaves the old
  // sprite in place.
  if (j->render && kind >= 0 && size_t(kind) < sprites.size()) j->render->sprite = sprites[size_t(kind)];
}

void PlaySceneTest::paint(const KindPicture& picture) {
  ASSERT_EQ(picture.size(), size_t(kBoardRows));
  for (int row = 0; row < kBoardRows; ++row) {
    ASSERT_EQ(picture[size_t(row)].size(), size_t(kBoardColumns));
    int y = kBoardRows - 1 - row;
    for (int x = 0; x < kBoardColumns; ++x) {
      char c = picture[size_t(row)][size_t(x)];
      if (c == '.') continue;
      // A blank removes nothing; it only checks that the place is already empty. A dot above
      // leaves the place as it is, whatever it holds.
      if (c == ' ') {
        EXPECT_EQ(at(x, y), nullptr) << "a jewel at " << x << "," << y;
        continue;
      }
      setKind(x, y, c == 'M' ? kMagicJewelType : c - '0');
    }
  }
}

std::vector<std::string> PlaySceneTest::kinds() const {
  std::vector<std::string> rows;
  for (int y = kBoardRows - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < kBoardColumns; ++x) {
      int k = kindAt(x, y);
      // Writes the same signs as a KindPicture, top row first, so the result can be compared with
      // one directly.
      row += k < 0 ? ' ' : k == kMagicJewelType ? 'M' : k == kStarJewelType ? '*' : char('0' + k);
    }
    rows.push_back(row);
  }
  return rows;
}

// With no PLayerInfo the score reads -1, which keeps "no play scene" apart from a score of 0.
// combo() does the same.
int64_t PlaySceneTest::score() const { return PLayerInfo::Info ? PLayerInfo::Info->Score : -1; }
int PlaySceneTest::combo() const { return EffectSpawner::effect ? EffectSpawner::effect->ComboCount : -1; }

// One board place is one world unit, so x and y serve directly as world coordinates.
eng::Vec2 PlaySceneTest::screenOf(int x, int y) const {
  return world.mainCamera()->worldToScreen({float(x), float(y), 0});
}

// Press and release each step a frame of their own, so the game sees the button held before it is
// let go.
void PlaySceneTest::press(eng::Vec2 screen) {
  input.press(screen);
  frame();
}

void PlaySceneTest::release() {
  input.release();
  frame();
}

// Hands both jewels straight to the rule check, without input, and steps no frame; the caller must
// step the world to see what follows.
void PlaySceneTest::swap(BoardPlace a, BoardPlace b) {
  JewelObj* ja = at(a.x, a.y);
  JewelObj* jb = at(b.x, b.y);
  ASSERT_TRUE(ja && jb) << "no jewels to swap at " << a << " and " << b;
  GameController::action->RuleChecker(ja->object(), jb->object());
}

void PlaySceneTest::afterFrame() {
  if (!checkBoard) return;
  // The failure does not stop the test, so a board that stays broken is reported again in each
  // later frame; the first frame number shows where it began.
  if (auto broken = checkBoardInvariant()) ADD_FAILURE() << "frame " << world.time().frame << ": " << *broken;
}

}  // namespace testsupport
