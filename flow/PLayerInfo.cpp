/*
 * Publishes the scene's instance in awake, then in start zeroes the score and shows the selected
 * level with its best.
 */
#include "flow/PLayerInfo.h"

#include <algorithm>
#include <limits>
#include <string>

#include "play/EffectSpawner.h"

eng::Ref<PLayerInfo> PLayerInfo::Info;

int PLayerInfo::recordedScore(int64_t score) {
  // Clamped while still 64 bits wide, so 3000000000 gives 2147483647 instead of wrapping in the
  // cast.
  return int(std::clamp<int64_t>(score, 0, std::numeric_limits<int>::max()));
}

void PLayerInfo::awake() {
  Info = this;
  BACKGROUND = MapPlayer.Background;
}

void PLayerInfo::start() {
  Score = 0;
  if (auto* effect = EffectSpawner::effect.get()) {
    effect->SetLevel(MapPlayer.Level);
    effect->SetBest(MapPlayer.HightScore);
    effect->SetScore(0);
  }
  if (textlv) textlv->text = std::to_string(MapPlayer.Level);
}
