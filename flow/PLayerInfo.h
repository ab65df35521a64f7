#pragma once
// The selection handed from the menus to the play scene (kept for the whole run by RunState), and the
// play scene's running score.
#include <cstdint>

#include "common/PlayMode.h"
#include "common/Player.h"
#include "common/RunState.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class PLayerInfo : public eng::Component {
 public:
  static eng::Ref<PLayerInfo> Info;
  static inline Player& MapPlayer = runState.MapPlayer;
  static inline uint8_t& MODE = runState.MODE;
  static inline int& BACKGROUND = runState.BACKGROUND;
  static inline int& m_iLevelWinCount = runState.m_iLevelWinCount;
  static constexpr const char* KEY_CLASSIC_HISCORE = "classichightscore";

  int64_t Score = 0;  // 64 bits: a running score only grows
  // A score as the level records and the preference store keep it (ints): the largest int at most.
  static int recordedScore(int64_t score);
  eng::Ref<eng::UiText> textlv;  // shows the level number

 protected:
  void awake() override;
  void start() override;
};
