/*
 * Runs video ads by placement name, with all state in one static table. A placement goes round a
 * loop: loadPlacement() asks, finishLoad() marks it ready or plans a retry, show() uses it up, and
 * finishShow() starts the next load and hands over the result. Callbacks carry the name and a
 * number, not a pointer, and look the placement up again when they run. Except for isSupported()
 * and isInitialized(), the public calls can start loads, isReady() among them.
 */
#include "engine/ads/secondary_network.h"

#include <map>

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_creative.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/video_overlay.h"
#include "engine/format.h"
#include "engine/log.h"

namespace eng::ads {
namespace {

// A placement that fails to fill asks again after this long.
constexpr float kRetrySeconds = 10;

// serial and show are separate counts, because a new load must not cut off the report of a video
// that is still up.
struct Placement {
  unsigned long serial = 0;  // the load whose answer counts
  bool ready = false;
  Ref<AdLayer> layer;  // where the latest load runs: a video does not carry over into another world
  unsigned long show = 0;
  bool failureLogged = false;  // one line for a run of failed loads, not one per retry
  SecondaryNetwork::ResultCallback onResult;
};

struct State {
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  // The std::less<> comparator lets isReady() search with a string_view without building a string
  // first.
  std::map<std::string, Placement, std::less<>> placements;
};

State& state() {
  static State s;
  return s;
}

// Queues the result, so a caller's callback does not run inside its own show() call. An empty
// callback is skipped.
void deliver(AdLayer& layer, SecondaryNetwork::ResultCallback onResult, ShowResult result) {
  if (!onResult) return;
  layer.later(0, [onResult = std::move(onResult), result] { onResult(result); });
}

const char* resultName(ShowResult r) {
  switch (r) {
    case ShowResult::Finished: return "finished";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Failed: return "failed";
  }
  return "?";
}

}  // namespace

bool SecondaryNetwork::isSupported() { return true; }

void SecondaryNetwork::initialize(const std::string& gameId, bool testMode) {
  State& s = state();
  // An empty id returns before anything is written, so an earlier successful start keeps its
  // settings.
  if (gameId.empty()) {
    Log::error("Ads: the second network needs a game id; it stays off");
    return;
  }
  s.initialized = true;
  s.testMode = testMode;
  s.gameId = gameId;
  Log::info(eng::format("Ads: second network started for game {}{}", shortId(gameId), testMode ? " (test mode)" : ""));
  for (const char* placement : {"rewardedVideo", "video"}) loadPlacement(placement);
}

bool SecondaryNetwork::isInitialized() { return state().initialized; }

// Also the place where loads begin for a name not seen before, or after the world has changed;
// such a call answers false and a later one can answer true. A load already on its way in the
// running world is left alone, so polling this does not restart it.
bool SecondaryNetwork::isReady(std::string_view placement) {
  State& s = state();
  if (!s.initialized) return false;
  auto it = s.placements.find(placement);
  if (it == s.placements.end()) {
    loadPlacement(std::string(placement));
    return false;
  }
  const Placement& p = it->second;
  if (p.layer && p.layer->inRunningWorld()) return p.ready;
  loadPlacement(std::string(placement));  // loaded, or on its way, for a world that is not running
  return false;
}

void SecondaryNetwork::loadPlacement(const std::string& placement) {
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  Placement& p = state().placements[placement];
  // Cleared with the layer and number renewed together, so the placement is not ready until this
  // very load answers.
  p.ready = false;
  p.layer = layer;
  unsigned long serial = ++p.serial;
  LoadOutcome outcome = decideLoad(AdKind::Secondary, state().gameId);
  layer->later(loadDelaySeconds(), [placement, serial, outcome] {
    finishLoad(placement, serial, outcome.filled, outcome.error);
  });
}

void SecondaryNetwork::finishLoad(const std::string& placement, unsigned long serial, bool filled,
                                  const std::string& error) {
  Placement& p = state().placements[placement];
  if (serial != p.serial) return;
  p.ready = filled;
  if (filled) {
    p.failureLogged = false;
    return;
  }
  if (!p.failureLogged)
    Log::info(eng::format("Ads: second network placement \"{}\" not filled: {}; asking again every {} s", placement,
                          error, kRetrySeconds));
  // Stays set until a load fills, which is what keeps the retries quiet.
  p.failureLogged = true;
  if (AdLayer* layer = p.layer.get())
    layer->later(kRetrySeconds, [placement, serial] {
      // A retry goes ahead only if nobody has asked since: if load 3 failed and load 4 has begun,
      // the retry for 3 does nothing.
      if (state().placements[placement].serial == serial) loadPlacement(placement);
    });
}

void SecondaryNetwork::show(std::string_view placementName, ResultCallback onResult) {
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  std::string placement(placementName);
  // The forced failure is tested first, so it does not reach isReady() and starts no load. A
  // network that was not initialized also ends here, as isReady() is then false.
  if (secondaryOverride() == SecondaryOverride::Failed || !isReady(placement) || layer->fullScreenShown()) {
    Log::warning(eng::format("Ads: second network placement \"{}\" could not be shown", placement));
    deliver(*layer, std::move(onResult), ShowResult::Failed);
    return;
  }
  Placement& p = state().placements[placement];
  p.ready = false;
  p.onResult = std::move(onResult);
  unsigned long show = ++p.show;
  VideoOverlay& video = VideoOverlay::open(*layer, nextCreative(int(AdKind::Secondary)), videoSeconds(),
                                           state().testMode ? "Sponsored video · Test mode" : "Sponsored video");
  video.onClosed = [placement, show](bool completed) { finishShow(placement, show, completed); };
  Log::info(eng::format("Ads: second network placement \"{}\" shown", placement));
}

void SecondaryNetwork::finishShow(const std::string& placement, unsigned long show, bool completed) {
  Placement& p = state().placements[placement];
  if (show != p.show) return;
  ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
  // The override only turns Finished into Skipped; it cannot make a skipped video count as
  // finished.
  if (secondaryOverride() == SecondaryOverride::Skipped) result = ShowResult::Skipped;
  Log::info(eng::format("Ads: second network placement \"{}\" {}", placement, resultName(result)));
  // The callback is moved out and its slot emptied before it runs, because it may call show() for
  // the same placement and store a new one there. The explicit reset is needed since a moved-from
  // std::function has no specified content.
  ResultCallback onResult = std::move(p.onResult);
  p.onResult = {};
  loadPlacement(placement);
  if (onResult) onResult(result);
}

}  // namespace eng::ads
