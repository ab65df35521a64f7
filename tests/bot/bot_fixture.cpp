/*
 * Sets up a play scene for the bot tests and steps it one frame at a time. The constructor resets
 * the shared run state, seeds the generator, and installs clips and preferences before any scene
 * loads. Starting a level selects it, loads the scene and steps until play is open; only then are
 * there jewels for paint() to overwrite. Time passes through frame(), which checks the board after
 * every step.
 */
#include "bot_fixture.h"

#include <cmath>
#include <memory>

#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "common/RunState.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "flow/PLayerInfo.h"
#include "play/BoardInvariant.h"
#include "play/GameController.h"
#include "scenes/play_scene.h"
#include "tests/support/test_support.h"

namespace bottest {
namespace {

constexpr const char* kLevelName = "bot-test";

using testsupport::levelText;

using testsupport::registerSilentClips;

// Replaces the whole static record, so nothing of an earlier test's level stays in it. It must run
// before the scene is loaded.
void selectArcade(int level, const std::string& name) {
  PLayerInfo::MODE = 1;
  PLayerInfo::MapPlayer = Player{};
  PLayerInfo::MapPlayer.Level = level;
  PLayerInfo::MapPlayer.Name = name;
}

}  // namespace

BotFixture::BotFixture() {
  RunState::reset();
  eng::random().seed(424242);
  world.setScreenSize({96, 160});
  registerSilentClips();
  // A fresh store in memory for each test, so no saved value carries over.
  eng::installPrefs(std::make_unique<eng::Prefs>());
  registerPlayScene(world);
}

BotFixture::~BotFixture() {
  clearLevelTexts();
  RunState::reset();
}

// The null checks come first because stepUntil may ask before the scene's objects exist.
bool BotFixture::playOpen() {
  GameController* c = GameController::action.get();
  return c && GribManager::cell && GribManager::cell->isBoardReady && c->NoSelect && !c->NoSelect->activeSelf();
}

void BotFixture::start(const std::vector<std::string>& rows) {
  registerLevelText(kLevelName, levelText(rows));
  selectArcade(2, kLevelName);  // level 1 would open the help panel
  world.loadSceneNow("PlayScene");
  ASSERT_TRUE(stepUntil(playOpen, 3.f)) << "play never opened";
}

void BotFixture::startLevel(int level) {
  selectArcade(level, std::to_string(level));
  world.loadSceneNow("PlayScene");
  ASSERT_TRUE(stepUntil(playOpen, 3.f)) << "level " << level << " never opened";
}

void BotFixture::frame() {
  world.step(kFrame, input);
  input.nextFrame();
  // Records a failure without stopping, so later frames still run.
  if (auto broken = checkBoardInvariant()) ADD_FAILURE() << "frame " << world.time().frame << ": " << *broken;
}

void BotFixture::seconds(float s) {
  // Rounds up to whole frames: 0.05 s gives 3, 0.051 s gives 4. Subtracting 1e-3 keeps a float
  // product slightly above a whole number from adding a frame.
  for (int i = 0; i < int(std::ceil(s * 60 - 1e-3f)); ++i) frame();
}

void BotFixture::setKind(int x, int y, int kind, int power) {
  JewelObj* j = JewelSpawner::spawn->jewelAt(x, y);
  ASSERT_NE(j, nullptr) << "no jewel at " << x << "," << y;
  j->jewel.JewelType = kind;
  j->jewel.JewelPower = power;
  auto& sprites = JewelSpawner::spawn->JewelSprite;
  // A kind without an entry in the sprite list keeps the old picture.
  if (j->render && kind >= 0 && size_t(kind) < sprites.size()) j->render->sprite = sprites[size_t(kind)];
}

int BotFixture::kindAt(int x, int y) const {
  JewelObj* j = JewelSpawner::spawn ? JewelSpawner::spawn->jewelAt(x, y) : nullptr;
  return j ? j->jewel.JewelType : -1;
}

void BotFixture::paint(const std::vector<std::string>& picture) {
  ASSERT_EQ(picture.size(), size_t(kBoardRows));
  for (int row = 0; row < kBoardRows; ++row) {
    ASSERT_EQ(picture[size_t(row)].size(), size_t(kBoardColumns));
    for (int x = 0; x < kBoardColumns; ++x) {
      char c = picture[size_t(row)][size_t(x)];
      // Text row 0 is the top, y = 8. A dot leaves the jewel alone.
      if (c != '.') setKind(x, kBoardRows - 1 - row, c == 'M' ? kMagicJewelType : c - '0');
    }
  }
}

// Kinds 3, 4 and 5 follow (x + y) % 3, so the bottom row reads 3453453. No two neighbours match,
// and one swap lines up two alike at most.
std::vector<std::string> stripes() {
  std::vector<std::string> p(9, std::string(7, '3'));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x) p[size_t(8 - y)][size_t(x)] = char('3' + (x + y) % 3);
  return p;
}

}  // namespace bottest
