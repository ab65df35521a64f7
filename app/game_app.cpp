#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/report.h"
#include "app/setting_keys.h"
#include "app/window_memory.h"
#include "content/app_icon_art.h"
#include "engine/backend.h"
#include "engine/focus.h"
#include "engine/format.h"
#include "engine/heap.h"
#include "engine/http.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text_assets.h"
#include "engine/touchables.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "scenes/focus_ring.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/shell_bot.h"
#include "scenes/start_options.h"

namespace app {
namespace {

// Without its level boards the game cannot play: say where they were looked for, in one line.
bool findAssets() {
  eng::AssetsLookup lookup = eng::findAssets();
  if (!lookup.root) {
    std::string places;
    for (const std::string& place : lookup.tried) places += (places.empty() ? "" : "; ") + place;
    eng::Log::error(eng::format("No game assets found (a folder holding Maps/ and settings.json); looked in: {}. "
                                "Set BM_ASSETS_DIR to the assets folder.", places));
    return false;
  }
  if (const char* asked = std::getenv("BM_ASSETS_DIR"); asked && *asked && *lookup.root != asked)
    eng::Log::warning(eng::format("BM_ASSETS_DIR={} is not used: the game's assets are taken from {}", asked,
                                  *lookup.root));
  eng::setAssetsRoot(*lookup.root);
  return true;
}

// False when a --set was refused (the reason is logged).
bool setUpSettings(const Options& o) {
  auto& s = eng::settings();
  s.declare(knownSettings());
  s.loadDefaults();
  for (const auto& kv : o.settings)
    if (!s.applyOverride(kv)) return false;
  if (o.seed) {
    eng::random().seed(*o.seed);
  } else if (int seed = s.integer("seed", 0); seed != 0) {
    eng::random().seed(unsigned(seed));
  }
  return true;
}

// A store named on the command line must be usable: playing on without it would lose what the player
// asked to keep there. The default one may fall back to memory, the place left untouched.
bool setUpPrefs(const Options& o) {
  bool chosen = !o.prefsPath.empty();
  std::string path = storePath(o);
  auto store = std::make_unique<eng::Prefs>();
  if (!store->open(path)) {
    if (chosen) {
      eng::Log::error(eng::format("--prefs: cannot keep progress there: {}", store->problem()));
      return false;
    }
    eng::Log::error(eng::format("Cannot use the preference store: {}; progress is kept in memory for this run",
                                store->problem()));
  }
  eng::installPrefs(std::move(store));
  return true;
}

std::string firstScene(const Options& o) {
  if (!o.scene.empty()) return o.scene;
  if (o.skipSplash) return "HomeScene";
  return scenes::kLoadingScene;
}

// The preference store's log is folded into its file while nothing is due for longer than a frame, not
// inside the write of a frame that makes it long.
void addStoreLogFolder(eng::World& world) {
  constexpr double kStill = eng::World::kStillMoment;
  world.addFrameHook(
      [&world] {
        if (eng::prefs().logWantsFolding() && world.stillFor(kStill)) eng::prefs().foldLog();
      },
      [] { return eng::prefs().logWantsFolding() ? kStill : eng::kNoWake; });
}

constexpr int kWindowIconPixels = 64;  // task bars scale it down; the desktop entry's icons cover the rest

// While nothing moves, the pictures a screen has not shown yet (its panels, the help pages) are made one at
// a time, so that a panel's first opening need not make them in its frame. Once the last is made and packed,
// the heap gives back what making them left free.
void addPicturePreparer(eng::World& world) {
  constexpr double kPause = 0.05;  // between two pictures, seconds
  world.addFrameHook(
      [&world] {
        if (!world.stillFor(kPause)) return;
        if (eng::SpriteRegistry::prepareNext() && !eng::SpriteRegistry::anyToPrepare()) eng::returnFreedHeap();
      },
      [] { return eng::SpriteRegistry::anyToPrepare() ? kPause : eng::kNoWake; });
}

// Name, scene, place in design units and kind of everything that takes a press, one line each.
void printTouchables(const eng::World& world) {
  std::printf("name\tscene\tx\ty\tkind\n");
  for (const eng::Touchable& t : eng::touchables(world))
    std::printf("%s\t%s\t%.0f\t%.0f\t%s\n", t.name.c_str(), world.sceneName().c_str(), double(t.place.x),
                double(t.place.y), eng::kindName(t.kind));
  std::fflush(stdout);
}

// Plays the script into every frame; a window does not sleep past its next line. A headless run ends once
// the script has played its last line (or failed).
void attachScript(eng::World& world, eng::ScriptPlayer& player, bool headless, eng::RunOptions& run) {
  world.addFrameHook([] {}, [&player, &world] { return player.wakeAfter(world); });
  run.inject = [&player, headless](eng::World& w, eng::Input& input) {
    if (headless && player.finished()) w.requestQuit();
    player.inject(w, input);
  };
}

// --autoplay from the home screen: the bot finds its way through the maps, level after level.
void attachShellBot(eng::World& world, scenes::ShellBot& bot, eng::RunOptions& run) {
  world.addFrameHook([] {}, [&bot, &world] { return bot.wakeAfter(world); });
  run.inject = [&bot, before = std::move(run.inject)](eng::World& w, eng::Input& input) {
    if (before) before(w, input);
    bot.inject(w, input);
  };
}

std::vector<LevelPlayed> levelsPlayedBy(const scenes::ShellBot& bot) {
  std::vector<LevelPlayed> out;
  for (const scenes::ShellBot::Played& p : bot.played()) out.push_back({p.level, p.won, p.score, p.stars});
  return out;
}

std::unique_ptr<eng::Backend> makeBackend(const Options& o) {
  if (o.headless) return eng::makeHeadlessBackend();
  eng::SdlOptions sdl;
  sdl.title = eng::settings().string("product_name", "Brightmoor");
  const eng::WindowPlacement window = rememberedWindow(
      eng::prefs(), {eng::settings().integer("window_width", 480), eng::settings().integer("window_height", 800)});
  sdl.width = window.width;
  sdl.height = window.height;
  sdl.fullscreen = window.fullscreen;
  sdl.icon = content::drawAppIcon(kWindowIconPixels);
  sdl.appId = BM_APP_ID;
  sdl.fontPath = eng::settings().string("font_path", sdl.fontPath);
  sdl.boldFontPath = eng::settings().string("font_bold_path", sdl.boldFontPath);
  return eng::makeSdlBackend(sdl);
}

}  // namespace

std::string storePath(const Options& o) {
  return o.prefsPath.empty() ? eng::defaultDataDir() + "/prefs.db" : o.prefsPath;
}

int runGame(const Options& o) {
  if (!findAssets()) return 1;
  if (!setUpSettings(o)) return kUsageError;
  if (!setUpPrefs(o)) return 1;
  std::optional<eng::ScriptPlayer> script;  // made before the world, whose frame hook asks it
  if (!o.scriptPath.empty()) {
    eng::ParsedScript parsed = eng::loadInputScript(o.scriptPath);
    if (!parsed.error.empty()) {
      eng::Log::error(eng::format("--script: {}", parsed.error));
      return kUsageError;
    }
    script.emplace(std::move(parsed.lines));
  }
  std::optional<scenes::ShellBot> shellBot;  // likewise
  if (o.autoplay && !o.level && !o.classic) shellBot.emplace();

  eng::World world;
#ifndef NDEBUG
  world.reportAtExit();  // what is still alive and waiting when the game ends, and anything that outlives it
#endif
  scenes::registerScenes(world);
  eng::UiSystem::install(world);
  eng::FocusSystem::install(world).setRingArt(scenes::focusRingArt());
  // Each hook says when it next has work, so that a still window can sleep.
  eng::pollHttpEachFrame(world);
  world.addFrameHook([] { eng::prefs().writePending(); },  // what a locked store could not take yet
                     [] { return eng::prefs().hasPendingWrites() ? 0.0 : eng::kNoWake; });
  addStoreLogFolder(world);
  addPicturePreparer(world);

  std::unique_ptr<eng::Backend> backend = makeBackend(o);
  if (!backend) return 1;  // the window backend said why, in one line

  RunSummary summary;
  scenes::StartOptions start;
  start.level = o.level;
  start.classic = o.classic;
  start.autoplay = o.autoplay;
  start.checkInvariants = o.checkInvariants;
  start.endOnLevelError = o.headless;
  start.window = !o.headless;
  if (!scenes::startGame(world, firstScene(o), start)) return 1;
  noteSceneVisits(world, summary);

  eng::RunOptions run;
  if (script) attachScript(world, *script, o.headless, run);
  if (shellBot) attachShellBot(world, *shellBot, run);
  run.maxFrames = o.frames;
  run.maxSeconds = o.seconds;
  for (const auto& [frame, path] : o.screenshots) run.screenshots.push_back({frame, path});
  run.afterFrame = [&](eng::World& w) {
    scenes::afterFrame(w, start, summary.invariantChecks, summary.invariantFailure);
    noteSceneVisits(w, summary);
  };
  summary.frames = backend->run(world, run);
  if (o.listTouchables) printTouchables(world);
  if (script) summary.script = ScriptSummary{o.scriptPath, script->lineCount(), script->linesPlayed(), script->failure()};
  if (shellBot) summary.levelsPlayed = levelsPlayedBy(*shellBot);
  if (auto window = backend->windowPlacement()) rememberWindow(eng::prefs(), *window);
  eng::prefs().finishWrites();  // may wait a little for another copy's lock; names what it could not write

  if (!o.reportPath.empty() && !writeReport(o.reportPath, buildReport(world, summary))) return 1;
  // In a window the player was taken back to the map; a script must learn that its level did not run.
  if (o.headless && !scenes::levelError().empty()) return 1;
  if (script && script->failed()) return 1;
  return 0;
}

}  // namespace app
