#pragma once
// The generic menu buttons: open a panel, close it with its show animation played backwards, swap one
// panel for another, and the home screen's service buttons (more games, exit, rate, error report, restore,
// achievements, leaderboard). The component sits on the button it serves.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
class SceneObject;
}

class TheButtonManager : public eng::Component {
 public:
  static constexpr float kCloseSeconds = 0.4f;
  // The clip of the panel's show animation (on the close button's parent), played backwards on close.
  std::string showAnimation = "HudMotion";

  void OnClickButton_OpenMenu(eng::SceneObject* objMenu);
  void OnClickButton_Close(eng::SceneObject* objMenu);
  void OnClickButton_OpenAndClose(eng::SceneObject* objMenuOpen);
  void OnClickButton_Main_Archiverment();
  void OnCliCkButton_Main_LeadBoard();
  void OnClickButton_Main_MoreGame();
  void OnClickButton_Main_ExitGame();
  void OnClickButton_Main_Report();
  void OnClickButton_Main_Rate();
  void OnClickButton_Map_Rate();
  // Every key of the preference store deleted (a backup is taken first), the players un-muted, time at
  // full speed and "HomeScene" loaded again. The home screen asks for confirmation before calling this.
  void OnClickButton_Main_Restone();

  static std::string MyEscapeURL(const std::string& text);

  // Waits `seconds` of scaled time, then hides the object.
  eng::Routine IEDeactiveObj(eng::Ref<eng::SceneObject> objMenu, float seconds);
};

// Close with animation, for any component that sits on a close button: click; the show animation of the
// button's parent played backwards (skipped when there is none); the menu hidden kCloseSeconds later.
void closeWithAnimation(TheButtonManager& onButton, eng::SceneObject* objMenu);
