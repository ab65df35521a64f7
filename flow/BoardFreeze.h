#pragma once
// The one owner of the board's freeze in the play scene. Each panel that freezes the board takes a hold
// while it is shown and releases it when hidden: a pause hold (pause, revive offer, help) sets the state to
// PAUSE, a menu hold (menu panels, the hint offer and its video, the ad overlays) leaves it as it is and
// gives the banner's place away. While any hold is taken the clock is stopped, the jewels cannot be moved
// and the blocker covers the board; they come back only with the last release, and then only as they were
// before the first hold, and never once the level is ending: a release never turns WIN or LOST into
// PLAYING. The back key goes to the top-most hold, through that panel's own close path.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

class BoardFreeze : public eng::Component {
 public:
  enum class Kind { Pause, Menu };

  static eng::Ref<BoardFreeze> Instance;

  // Outside the play scene (or without its freeze owner) these do nothing. A second take by the same
  // owner replaces its hold.
  static void take(eng::Component& owner, Kind kind, std::function<void()> onBack = {});
  static void release(eng::Component& owner);

  bool held() const { return !holds_.empty(); }
  size_t holdCount() const { return holds_.size(); }
  // A menu panel is up: the banner's place is its own.
  bool menuHeld() const { return has(Kind::Menu); }
  // The back key: the top-most panel's close path runs (a hold without one swallows the key). False when
  // nothing is held.
  bool backToTopmost();
  // The level opened for play under a hold (a pause while it was starting): the last release opens the board,
  // the clock and the jewels, instead of putting back the start's blocker.
  void openWithLastRelease();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  struct Hold {
    eng::Ref<eng::Component> owner;
    Kind kind;
    std::function<void()> onBack;
  };
  // What the first hold found, put back by the last release.
  struct Before {
    bool clockAllowed = true;
    bool movesAllowed = true;
    bool blockerShown = false;
  };
  void takeHold(eng::Component& owner, Kind kind, std::function<void()> onBack);
  void releaseHold(eng::Component& owner);
  void freeze();
  void thaw();
  void applyState();
  void applyBanner(bool menuHeldBefore);
  bool has(Kind kind) const;
  void dropDeadOwners();

  std::vector<Hold> holds_;  // in the order taken: the last is the top-most
  Before before_;
};
