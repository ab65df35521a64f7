// Reduced flashes, watched as a player sees them: the most flashing moments of a level (a chain of Booms
// with its cascades, a win with special jewels left, the last seconds of the clock), painted frame by frame
// from the draw list, once with the switch off and once on, from the same random seed.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "board/JewelSpawner.h"
#include "engine/draw_list.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "flow/ComfortSettings.h"
#include "flow/Timer.h"
#include "play/FireworkBudget.h"
#include "play/GameController.h"
#include "tests/comfort/flash_meter.h"
#include "tests/support/play_scene_test.h"

namespace {

using namespace testsupport;
using comforttest::FlashMeter;

constexpr uint32_t kSeed = 20240611;

// What one run showed.
struct Seen {
  int fieldSwingsPerSecond = 0;  // the most in any field of the window
  int layerSwingsPerSecond = 0;  // the most of any full-window layer
  int animatedLayers = 0;
  int redFlashSwings = 0;
  int fireworksShown = 0;
  int fireworksAtOnce = 0;
  float moved = 0;  // the farthest the camera, the board or the HUD strayed from where they started
  int warningSwings = 0;
  int warningFrames = 0;  // drawn at least half opaque
  int64_t score = 0;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "field swings/s " << s.fieldSwingsPerSecond << ", full-window layer swings/s " << s.layerSwingsPerSecond
            << ", animated layers " << s.animatedLayers << ", red flash swings " << s.redFlashSwings << ", fireworks "
            << s.fireworksShown << " (" << s.fireworksAtOnce << " at once), moved " << s.moved << ", warning swings "
            << s.warningSwings << " (drawn " << s.warningFrames << " frames), score " << s.score;
}

bool isFirework(const std::string& name) {
  return name.rfind("Crash", 0) == 0 || name == "StarParticles" || name == "Boom" || name == "FireArrow";
}

class FlashTest : public PlaySceneTest {
 protected:
  // Both runs of a test start from the same seed, so that the board does the same in each.
  void begin(bool reduced) {
    eng::prefs().setInt(ComfortSettings::KEY_REDUCED_FLASHES, reduced ? 1 : 0);
    eng::random().seed(kSeed);
  }

  void startWatching() {
    meter_ = {};
    seen_ = {};
    fireworks_.clear();
    still_.clear();
    for (const char* name : {"Main Camera", "Board", "PlayCanvas", "PanelCanvas"})
      if (eng::SceneObject* o = world.find(name)) still_.push_back({o, o->position()});
    warning_ = comforttest::SwingCounter(0.1f, 2.f);
    effectLayers_.clear();
    for (const char* layer : {"EffectParent", "JewelCrashParent"})
      if (eng::SceneObject* o = world.find(layer)) effectLayers_.push_back(*o);
    eng::SceneObject* warn = Timer::timer ? Timer::timer->objTimebarWarn.get() : nullptr;  // hidden until time runs low
    eng::SceneObject* glow = warn ? warn->findChild("Glow") : nullptr;
    warningGlow_ = glow ? glow->getComponent<eng::UiImage>() : nullptr;
    watching_ = true;
  }

  Seen stopWatching() {
    watching_ = false;
    seen_.fieldSwingsPerSecond = meter_.worstFieldTransitionsPerSecond();
    seen_.layerSwingsPerSecond = meter_.worstLayerSwingsPerSecond();
    seen_.animatedLayers = meter_.animatedLayers();
    seen_.redFlashSwings = meter_.layerSwings(eng::SpriteRegistry::find("fx/redGlass").texture);
    seen_.warningSwings = warning_.total();
    seen_.score = score();
    return seen_;
  }

  void afterFrame() override {
    PlaySceneTest::afterFrame();
    if (!watching_) return;
    eng::buildDrawList(world, list_);
    meter_.add(list_);
    countFireworks();
    for (auto& [ref, at] : still_)
      if (eng::SceneObject* o = ref.get()) seen_.moved = std::max(seen_.moved, (o->position() - at).length());
    followWarning();
  }

 public:  // the moments, named by the tests
  // A chain of five Booms along row 4, set off by a line of three the player makes.
  Seen boomChain(bool reduced) {
    begin(reduced);
    openLevel(kFullBoard);
    paint(stripes());
    setKind(0, 5, 0);
    setKind(1, 4, 0, code(Power::BOOM));
    setKind(2, 4, 0, code(Power::BOOM));
    for (int x : {3, 4, 5}) setKind(x, 4, kindAt(x, 4), code(Power::BOOM));
    startWatching();
    swap({0, 4}, {0, 5});
    seconds(5);
    return stopWatching();
  }

  // The star comes down with specials all over the board: the win sequence fires them all, the time left
  // turns into points, the star's glow and the win panel.
  Seen winWithSpecials(bool reduced) {
    begin(reduced);
    std::vector<std::string> rows(9, "1111111");
    rows[8] = "1110111";
    rows[7] = "1110111";  // column 3 starts at row 2
    openLevel(rows);
    paint(with(stripes(), {{3, 0, -1}, {3, 1, -1}}));
    for (BoardPlace p : {BoardPlace{0, 6}, {6, 7}, {1, 1}, {5, 4}}) setKind(p.x, p.y, kindAt(p.x, p.y), code(Power::BOOM));
    setKind(5, 1, kindAt(5, 1), code(Power::ROW_LIGHTING));
    setKind(1, 7, kindAt(1, 7), code(Power::ROW_LIGHTING));
    setKind(0, 3, kindAt(0, 3), code(Power::COLLUMN_LIGHTING));
    setKind(6, 2, kMagicJewelType, code(Power::MAGIC));
    Timer::timer->GameTime = 20;
    JewelSpawner::spawn->SpawnStar({3, 5});
    GameController::action->isStar = true;
    startWatching();
    for (int y : {2, 3, 4}) at(3, y)->Destroy();
    GameController::action->dropjewel();
    EXPECT_TRUE(stepUntil([&] { return hud.winPanel->activeSelf(); }, 60.f)) << "the level is won";
    seconds(1);
    return stopWatching();
  }

  // The last ten seconds: the warning glows, a line is made, the time runs out and the revive offer shows.
  Seen lastSeconds(bool reduced) {
    begin(reduced);
    openLevel(kFullBoard);
    paint(stripes());
    Timer::timer->GameTime = 10.5f;
    startWatching();
    seconds(4);
    setKind(0, 5, 0);
    setKind(1, 4, 0);
    setKind(2, 4, 0);
    swap({0, 4}, {0, 5});
    EXPECT_TRUE(stepUntil([&] { return hud.revivePanel->activeSelf(); }, 10.f)) << "the time runs out";
    seconds(1);
    return stopWatching();
  }

 protected:
  // With the switch on: within the three-flashes rule everywhere, no full-window layer animated or flashing,
  // a few fireworks at a time, nothing moved.
  static void expectCalm(const Seen& on) {
    EXPECT_LE(on.fieldSwingsPerSecond, 2 * FlashMeter::kMaxFlashesPerSecond) << on;
    EXPECT_LE(on.layerSwingsPerSecond, FlashMeter::kMaxFlashesPerSecond) << on;
    EXPECT_EQ(on.animatedLayers, 0) << on;
    EXPECT_EQ(on.redFlashSwings, 0) << on;
    EXPECT_LE(on.fireworksAtOnce, FireworkBudget::kAtOnce) << on;
    EXPECT_EQ(on.moved, 0.f) << on;
  }

  // The same moment, with the switch off and on: the game played the same, the effects did not.
  static void expectSameGame(const Seen& off, const Seen& on) {
    EXPECT_EQ(on.score, off.score) << "the same moves and points, only the look differs";
  }

  // The moment played with the switch off, then on: calm with it on, the same game either way.
  std::pair<Seen, Seen> offAndOn(Seen (FlashTest::*moment)(bool)) {
    Seen off = (this->*moment)(false);
    Seen on = (this->*moment)(true);
    expectCalm(on);
    expectSameGame(off, on);
    return {off, on};
  }

 private:
  // The low-time warning's red glow round the time bar, as drawn (its alpha with its group's); 0 when hidden.
  void followWarning() {
    eng::UiImage* image = warningGlow_.get();
    if (!image) return;
    float alpha = 0;
    for (const eng::DrawCommand& c : list_.commands)
      if (c.texture == image->sprite.texture) alpha = c.color.a;
    warning_.follow(alpha, meter_.frames());
    if (alpha >= 0.5f) ++seen_.warningFrames;
  }

  void countFireworks() {
    int atOnce = 0;
    for (const eng::Ref<eng::SceneObject>& layer : effectLayers_) {
      eng::SceneObject* parent = layer.get();
      for (size_t i = 0; parent && i < parent->childCount(); ++i) {
        eng::SceneObject* fx = parent->child(i);
        if (!fx || !fx->activeInHierarchy() || !isFirework(fx->name())) continue;
        ++atOnce;
        eng::ObjectId id = eng::Ref<eng::SceneObject>(*fx).id();
        fireworks_.insert(uint64_t(id.slot) << 32 | id.gen);
      }
    }
    seen_.fireworksAtOnce = std::max(seen_.fireworksAtOnce, atOnce);
    seen_.fireworksShown = int(fireworks_.size());
  }

  FlashMeter meter_;
  eng::DrawList list_;
  Seen seen_;
  bool watching_ = false;
  std::set<uint64_t> fireworks_;
  std::vector<std::pair<eng::Ref<eng::SceneObject>, eng::Vec3>> still_;
  comforttest::SwingCounter warning_{0.1f, 2.f};
  std::vector<eng::Ref<eng::SceneObject>> effectLayers_;  // where the fireworks are made
  eng::Ref<eng::UiImage> warningGlow_;
};

TEST_F(FlashTest, BoomChainWithItsCascades) {
  auto [off, on] = offAndOn(&FlashTest::boomChain);
  EXPECT_GT(off.redFlashSwings, 0) << off;
  EXPECT_GT(off.fireworksAtOnce, FireworkBudget::kAtOnce) << off;
  EXPECT_LE(on.fireworksShown * 3, off.fireworksShown + 2 * FireworkBudget::kAtOnce) << "about a third, or fewer";
}

TEST_F(FlashTest, WinWithSpecialJewelsLeft) {
  auto [off, on] = offAndOn(&FlashTest::winWithSpecials);
  EXPECT_GT(off.layerSwingsPerSecond, FlashMeter::kMaxFlashesPerSecond) << "the red flash, several times a second";
  EXPECT_GT(off.animatedLayers, 0) << off;
  EXPECT_GT(off.fireworksAtOnce, FireworkBudget::kAtOnce) << off;
  EXPECT_LE(on.fireworksShown * 3, off.fireworksShown + 2 * FireworkBudget::kAtOnce) << "about a third, or fewer";
}

TEST_F(FlashTest, LastSecondsOfTheClock) {
  auto [off, on] = offAndOn(&FlashTest::lastSeconds);
  EXPECT_EQ(on.warningSwings, 0) << "the warning stays lit";
  EXPECT_GE(on.warningFrames, 10 * 60) << "for the whole ten seconds";
  EXPECT_GE(off.warningSwings, 2 * 10) << "it blinks, more than once a second";
  EXPECT_GT(off.redFlashSwings, 0) << off;
  EXPECT_LE(on.fireworksShown * 3, off.fireworksShown) << "a third of one line's bursts and sparkles";
}

}  // namespace
