#pragma once
// The autoplay bot: waits until the board is still, thinks for a moment, then makes the best-looking swap
// by tapping the two jewels through the controller's press source, so every rule of a player's move
// applies. It closes the help panel, declines the revive offer and stops at the results panel.
#include <vector>

#include "common/BoardCoords.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "play/SwapScorer.h"

class AutoPlayer : public eng::Component {
 public:
  static constexpr float MIN_THINK = 0.3f;  // seconds of a still board before a move
  static constexpr float MAX_THINK = 0.6f;  // (settings "autoplay_think_min" / "_max" give a slower player)
  static constexpr float PICK_NOISE = 3.f;  // added at random to each swap's score

  static eng::Ref<AutoPlayer> bot;

  SwapWeights weights;
  float thinkMin = MIN_THINK;
  float thinkMax = MAX_THINK;

  int movesMade() const { return moves_; }
  float secondsAtResults() const { return atResults_; }
  // The win or the lose panel is shown: the bot has nothing left to do.
  static bool resultsShown();
  // The best swap of the board with a little randomness, or none when the board offers nothing.
  static bool chooseSwap(const SwapWeights& weights, ScoredSwap& chosen);

 protected:
  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  bool boardIsStill() const;
  void answerPanels();
  void beginMove();
  bool tapsStillValid() const;
  bool tap(BoardPlace place);

  float think_ = -1;  // seconds left before the next move; below 0 while the board moves
  std::vector<BoardPlace> taps_;  // taps of the move under way, next first
  std::vector<eng::Ref<eng::SceneObject>> tapped_;  // the jewel objects the move was planned on
  int moves_ = 0;
  float atResults_ = 0;  // seconds the results panel has been up
};
