#pragma once
// The selection handed from the menus to the play scene (statics, alive for the whole run), and the
// play scene's running score.
#include <cstdint>

#include "common/Player.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class PLayerInfo : public eng::Component {
 public:
  static eng::Ref<PLayerInfo> Info;
  static Player MapPlayer;        // the level being played
  static uint8_t MODE;            // 1 Arcade, 0 Classic
  static int BACKGROUND;          // MapPlayer.Background, copied when the play scene wakes
  static int m_iLevelWinCount;    // levels won since the app started
  static constexpr const char* KEY_CLASSIC_HISCORE = "classichightscore";

  int Score = 0;
  eng::Ref<eng::UiText> textlv;  // shows the level number

 protected:
  void awake() override;
  void start() override;
};
