#pragma once
// The full-screen rewarded video: a short animated spot for an invented app, a countdown "Reward in N s"
// and a close button from the start. The countdown runs in real time, so it goes on while the game's
// time scale is 0. At the end an end card stays until the player closes it.
#include <functional>
#include <vector>

#include "engine/ads/ad_creative.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class SceneObject;
class UiImage;
class UiText;
}  // namespace eng

namespace eng::ads {

class AdLayer;

class VideoOverlay : public Component {
 public:
  static VideoOverlay& open(AdLayer& layer, const Creative& creative, float seconds, const std::string& caption);

  // Capture handles or emitters, not pointers.
  std::function<void()> onCompleted;             // the video played to its end
  std::function<void(bool completed)> onClosed;  // the player closed it (after the end, or early)

  void close();  // as the close button
  bool completed() const { return completed_; }
  float remainingSeconds() const;

 protected:
  void update() override;
  double wakeAfter() const override { return closed_ ? kNoWake : 0; }  // the spot moves until it is closed

 private:
  struct Drift {
    Ref<SceneObject> dot;
    float x, speed, phase;
  };
  void build(const Creative& creative, const std::string& caption);
  void buildSpot(const Creative& creative);
  void buildControls(const std::string& caption);
  void animate(float t);
  void showCountdown();
  void complete();
  void buildEndCard(SceneObject& root);

  Creative creative_{};
  float seconds_ = 5;
  float elapsed_ = 0;
  bool completed_ = false;
  bool closed_ = false;
  Ref<UiText> countdown_;
  Ref<UiImage> countdownPill_;
  Ref<UiImage> progress_;
  Ref<SceneObject> spot_;  // the spot's icon, name and tagline
  Ref<SceneObject> hero_;
  Ref<SceneObject> endCard_;
  std::vector<Drift> drifts_;
};

}  // namespace eng::ads
