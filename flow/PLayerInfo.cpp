#include "flow/PLayerInfo.h"

#include <string>

#include "play/EffectSpawner.h"

eng::Ref<PLayerInfo> PLayerInfo::Info;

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
