// The board on its own: this program links the board library and nothing above it. The board builds,
// fills, destroys and refills, and tells what happened through its outbound interface alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "board/SpawnController.h"
#include "common/PlayMode.h"
#include "common/RunState.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLevel = "board-alone";

// The image is registered on the first call only; later calls return the same sprite, so filling
// several sprite lists adds one registry entry.
eng::Sprite pixel() {
  static const eng::Sprite sprite = eng::SpriteRegistry::add(eng::Image(1, 1), "test/pixel");
  return sprite;
}

// Stands in for the grid's cell template: the root carries its own renderer and the CellObj, and a
// child with a second renderer starts hidden.
eng::SceneObject& makeCell(eng::World& world) {
  eng::SceneObject& root = world.createObject("Cell");
  root.addComponent<eng::SpriteRenderer>();
  root.addComponent<CellObj>();
  eng::SceneObject& overlay = world.createObject("Effect", &root);
  overlay.addComponent<eng::SpriteRenderer>();
  overlay.setActive(false);
  return root;
}

// The picture sits on a child object, so render has to be pointed at the child's renderer by hand;
// the root holds the component and the collider.
eng::SceneObject& makeJewel(eng::World& world) {
  eng::SceneObject& root = world.createObject("Jewel");
  auto& jewel = root.addComponent<JewelObj>();
  eng::Collider2D::box(root, {1, 1});
  jewel.render = world.createObject("Sprite", &root).addComponent<eng::SpriteRenderer>();
  return root;
}

// Every call the board makes upward, in order, as text.
class Recorder : public eng::Component, public BoardEvents, public BoardEffects, public LevelEvents {
 public:
  // One text per call in order of arrival. Tests note its size as a mark and read what came later
  // with since().
  std::vector<std::string> calls;
  // The answer given to boardHasMove(). It must be set false before build(), because the board
  // asks while it is being created.
  bool hasMove = true;

  void layeredCellsCounted(int n) override { calls.push_back("layeredCellsCounted " + std::to_string(n)); }
  void lineFound(const JewelList& line, eng::SceneObject&) override {
    calls.push_back("lineFound " + std::to_string(line.size()));
  }
  void starMoved() override { calls.push_back("starMoved"); }
  void powerFired(JewelObj&, int power) override { calls.push_back("powerFired " + std::to_string(power)); }
  void jewelDestroyed(int x, int y) override {
    calls.push_back("jewelDestroyed " + std::to_string(x) + "," + std::to_string(y));
  }
  void jewelBurst() override { calls.push_back("jewelBurst"); }
  void jewelGone() override { calls.push_back("jewelGone"); }
  void layeredCellCleared() override { calls.push_back("layeredCellCleared"); }
  void starPlaced(JewelObj&) override { calls.push_back("starPlaced"); }
  void refillBonusPower() override { calls.push_back("refillBonusPower"); }
  void refillStar() override { calls.push_back("refillStar"); }
  // The three questions are answered without being recorded, so exact comparisons of calls do not
  // depend on how often the board asks.
  bool boardHasMove() override { return hasMove; }
  bool noMoveFound() const override { return false; }
  bool playing() const override { return true; }

  void crashMarkAt(int, int) override { calls.push_back("crashMarkAt"); }
  void jewelCrashed(int, eng::Vec3) override { calls.push_back("jewelCrashed"); }
  void jewelScored(eng::Vec3) override { calls.push_back("jewelScored"); }
  void comboKept() override { calls.push_back("comboKept"); }
  void specialJewelMade(eng::SceneObject&, int power) override {
    calls.push_back("specialJewelMade " + std::to_string(power));
  }
  void timeJewelMade(eng::SceneObject&) override { calls.push_back("timeJewelMade"); }
  void cellEffectRemoved(const Cell& cell) override {
    calls.push_back("cellEffectRemoved " + std::to_string(cell.CellEffect));
  }

  void boardShown() override { calls.push_back("boardShown"); }
  void levelSkipped() override { calls.push_back("levelSkipped"); }
  void nextLevel() override { calls.push_back("nextLevel"); }
  void classicBoardWithoutMove() override { calls.push_back("classicBoardWithoutMove"); }
  void respawnFinished() override { calls.push_back("respawnFinished"); }

  // Compares whole texts, arguments included: "layeredCellsCounted 2" matches,
  // "layeredCellsCounted" alone would not.
  int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
  // The calls from `first` on, in order.
  std::vector<std::string> since(size_t first) const { return {calls.begin() + long(first), calls.end()}; }
};

// A world holding just the grid, the spawner and the drop controller. A test may call wire()
// first, then calls build(), which steps the world; the listeners, level texts and run state are
// shared beyond one test, so the constructor and destructor reset the run state and the destructor
// also clears the texts.
class BoardAlone : public ::testing::Test {
 protected:
  BoardAlone() {
    RunState::reset();
    runState.MODE = MODE_ARCADE;
    // A fixed seed makes draws from the shared generator repeat from run to run.
    eng::random().seed(5);
    grid = &world.createObject("GribManager").addComponent<GribManager>();
    grid->GribParent = world.createObject("GribParent");
    grid->BorderParent = world.createObject("BorderParent");
    grid->CellTemplate = makeCell;
    grid->CellSprite.assign(9, pixel());
    grid->EffectSprite.assign(6, pixel());
    spawner = &world.createObject("JewelSpawner").addComponent<JewelSpawner>();
    spawner->JewelParent = world.createObject("JewelParent");
    spawner->JewelObject = makeJewel;
    spawner->JewelSprite.assign(7, pixel());
    drop = &world.createObject("SpawnController").addComponent<SpawnController>();
    // Refilling stays off until a test enables it, so a destroyed jewel's stages can be checked
    // without refill calls mixed in.
    drop->setEnabled(false);
  }
  ~BoardAlone() override {
    clearLevelTexts();
    RunState::reset();
  }

  // Call it before build(), or the calls made during creation are missed. One recorder serves all
  // three interfaces, which is what puts their calls into a single order.
  void wire() {
    recorder = &world.createObject("Recorder").addComponent<Recorder>();
    BoardEvents::listener = *recorder;
    BoardEffects::listener = *recorder;
    LevelEvents::listener = *recorder;
  }

  // Steps 1.2 s, which is 72 frames, and returns whether or not the board got ready, so tests
  // check isBoardReady themselves.
  void build(const std::string& rows) {
    registerLevelText(kLevel, rows);
    grid->startRoutine(grid->GribMapCreate(kLevel), "GribMapCreate");
    seconds(1.2f);
  }

  void seconds(float s) {
    // Rounds to the nearest frame: 0.3 s gives int(18.5) = 18 steps. Plain truncation could drop a
    // frame when the float product falls just below a whole number.
    for (int i = 0; i < int(s * 60 + 0.5f); ++i) world.step(kFrame, input);
  }

  // Level text runs from the top row down while y counts up from the bottom, so the last line
  // written here is y = 0.
  static std::string rows(const std::string& row, const std::string& bottom) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += row + "\n";
    return text + bottom + "\n";
  }

  eng::World world;
  eng::Input input;
  GribManager* grid = nullptr;
  JewelSpawner* spawner = nullptr;
  SpawnController* drop = nullptr;
  Recorder* recorder = nullptr;
};

}  // namespace

TEST_F(BoardAlone, BuildsAndFillsWithNothingWiredAboveIt) {
  build(rows("1,1,1,1,1,1,1", "1,1,1,0,1,1,1"));
  ASSERT_TRUE(grid->isBoardReady);
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      // The fourth code of the bottom row is 0, which leaves a hole at x = 3, y = 0; every other
      // place must hold a jewel.
      bool cell = !(x == 3 && y == 0);
      EXPECT_EQ(spawner->jewelAt(x, y) != nullptr, cell) << x << "," << y;
      if (JewelObj* j = spawner->jewelAt(x, y)) {
        EXPECT_LT(j->getListcount(), 3) << "a line at " << x << "," << y;
      }
    }
}

TEST_F(BoardAlone, TellsItsListenersAboutTheBuild) {
  wire();
  build(rows("1,1,1,1,1,1,1", "2,3,1,14,1,1,1"));
  ASSERT_TRUE(grid->isBoardReady);
  EXPECT_EQ(recorder->count("layeredCellsCounted 2"), 1) << "codes 2 and 3 have layers; 14 is a plain cell with a lock";
  // 7 columns by 9 rows are 63 places, and no code in this level is 0, so the pass over the cells
  // also counts 63.
  EXPECT_EQ(recorder->count("crashMarkAt"), 63 + 63) << "every place at the build, every cell once more";
  EXPECT_EQ(recorder->count("boardShown"), 1);
}

TEST_F(BoardAlone, TellsEachStageOfADestroyedJewelAndTheRefill) {
  wire();
  build(rows("1,1,1,1,1,1,1", "1,1,1,1,1,1,1"));
  JewelObj* jewel = spawner->jewelAt(3, 4);
  ASSERT_NE(jewel, nullptr);
  // Set directly on the jewel, so that the destruction has a power to fire whatever the fill drew.
  jewel->jewel.JewelPower = code(Power::TIME);
  // Marks the end of the build's calls; since(first) then shows only what the destruction adds.
  size_t first = recorder->calls.size();
  jewel->Destroy();
  // Only the place is told at once, before any frame has run. The remaining stages need the world
  // to step, and all of them fall within the next 18 frames.
  EXPECT_EQ(recorder->since(first), std::vector<std::string>{"jewelDestroyed 3,4"});
  seconds(0.3f);
  EXPECT_EQ(recorder->since(first), (std::vector<std::string>{"jewelDestroyed 3,4", "powerFired 4", "jewelBurst",
                                                              "jewelScored", "comboKept", "jewelGone"}))
      << "a special jewel shows no crash";

  first = recorder->calls.size();
  // The short delay is set before the controller is enabled, so the refill fits into the 1.5 s
  // stepped below.
  drop->DELAY = 0.05f;
  drop->setEnabled(true);
  seconds(1.5f);
  // The jewel was destroyed at y = 4, but the top place is checked: as the column closes downward,
  // the gap ends up there.
  ASSERT_NE(spawner->jewelAt(3, 8), nullptr) << "the refill closed the gap";
  std::vector<std::string> refill = recorder->since(first);
  // The star's turn must come directly after the bonus power's, with no other call between them.
  auto bonus = std::find(refill.begin(), refill.end(), "refillBonusPower");
  ASSERT_NE(bonus, refill.end());
  EXPECT_EQ(*(bonus + 1), "refillStar");
}

TEST_F(BoardAlone, ABoardThatNeverOffersAMoveIsSkipped) {
  wire();
  recorder->hasMove = false;
  build(rows("1,1,1,1,1,1,1", "1,1,1,1,1,1,1"));
  EXPECT_FALSE(grid->isBoardReady);
  // The count stops at 31 and the level is reported as skipped once, so a listener that never
  // finds a move cannot keep the board rebuilding forever.
  EXPECT_EQ(GribManager::iCountReCreate, 31);
  EXPECT_EQ(recorder->count("levelSkipped"), 1);
  seconds(0.3f);
  EXPECT_EQ(recorder->count("nextLevel"), 1) << "0.2 s after the skip";
  // The repeated tries do not announce the board again: one report covers them all, though the
  // board never became ready.
  EXPECT_EQ(recorder->count("boardShown"), 1);
}
