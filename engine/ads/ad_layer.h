#pragma once
// The local ad networks' presence in the world: one surviving object that times the networks' answers in
// real (unscaled) time and holds what they put on screen, above every game canvas.
//
// Everything the networks report reaches the game from here, in the frame loop: never from inside the
// call that asked for it.
#include <functional>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace eng::ads {

class AdLayer : public Component {
 public:
  static constexpr int kBannerSortingOrder = 900;
  static constexpr int kOverlaySortingOrder = 1000;

  // The layer of the current world, made on first use. Null (with a log line) when there is no world.
  static AdLayer* ensure();
  static AdLayer* ensure(World& world);

  // Runs `action` after `seconds` of unscaled time, at the earliest in the next frame. Dropped when the
  // layer goes (its world ends).
  void later(float seconds, std::function<void()> action);

  SceneObject& bannerRoot() const { return *bannerRoot_; }
  SceneObject& overlayRoot() const { return *overlayRoot_; }
  // Whether this layer belongs to the running world (a loaded ad does not carry over into another).
  bool inRunningWorld() const;
  // Whether an interstitial or a video covers the screen now.
  bool fullScreenShown() const;

 private:
  Ref<SceneObject> bannerRoot_;
  Ref<SceneObject> overlayRoot_;
};

}  // namespace eng::ads
