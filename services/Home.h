#pragma once
// The home screen's controller: an interstitial and a screen hit when the screen wakes, the menu music when
// it starts, and the back key. With a panel open (settings, feedback, the fresh start's question, the exit
// pop-up, the more-games list) the back key presses that panel's close button, so it closes exactly as a tap
// would close it; with none open it quits at once, without the exit pop-up.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class UiButton;
}

class Home : public eng::Component {
 public:
  void ExitOK();
  // A panel the back key closes while it is shown, with `closeButton`. Added bottom first: of those shown, the
  // last added is the top-most.
  void closeOnBack(eng::SceneObject& panel, eng::UiButton& closeButton);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  double wakeAfter() const override { return eng::kNoWake; }  // only the back key

 private:
  struct Closable {
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::UiButton> close;
  };
  void back();
  const Closable* topmostShown() const;

  std::vector<Closable> panels_;
  eng::Ref<eng::SceneObject> closing_;  // closed by the back key and still shrinking away
};
