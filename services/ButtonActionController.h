#pragma once
// The surviving navigation controller: starts a game mode and loads scenes. One instance lives for the
// whole run; a later copy deletes itself.
#include <string>
#include <vector>

#include "common/Player.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class ButtonActionController : public eng::Component {
 public:
  static eng::Ref<ButtonActionController> Click;
  static constexpr const char* KEY_CUR_MAP_SCENE = "CUR_MAP_SCENE";

  std::vector<eng::Sprite> ButtonSprite;  // entries 2 and 3: the two pictures of the sound button

  void ClassicScene(int level);
  void ArcadeScene(const Player& player);
  eng::Routine GotoScreen(std::string screen);
  void SelectMap(int mode);
  void HomeScene();
  // The home screen's map button: the map opens as entered from home.
  void setStatusMoveFromHome();
  void BMusic(eng::UiButton* button);
  void BSound(eng::UiImage* button);

 protected:
  void awake() override;
};
