#pragma once
// The world map's camera: keeps the camera in step with the scrolled map, restores the last viewed height,
// places the level marker, shows the level pop-up and locks the map while it is open, offers the rate prompt
// and answers the back key. It sits on the map's camera.
#include <string>
#include <vector>

#include "common/Player.h"
#include "common/RunState.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace eng {
class UiScrollRect;
}

class CameraMovement : public eng::Component {
 public:
  static eng::Ref<CameraMovement> mcamera;
  static inline eTypeMoveFrome& pStatusMoveFrom = runState.pStatusMoveFrom;
  static inline bool& movement = runState.movement;
  static inline bool& setstate = runState.setstate;

  // Highest camera y and scroll length (UI units) of each world.
  static constexpr float ILIMIT_CAMERA_W1 = 210.f;
  static constexpr float ILIMIT_CAMERA_W2 = 573.f;
  static constexpr float ILIMIT_CAMERA_W3 = 288.4220886230469f;
  static constexpr float ILIMIT_CAMERA_W4 = 314.4599914550781f;
  static constexpr float ILIMIT_CAMERA_W5 = 463.f;
  static constexpr float ILIMIT_CANVAS_W1 = 25000.f;
  static constexpr float ILIMIT_CANVAS_W2 = 48900.f;
  static constexpr float ILIMIT_CANVAS_W3 = 28700.f;
  static constexpr float ILIMIT_CANVAS_W4 = 31200.f;
  static constexpr float ILIMIT_CANVAS_W5 = 44500.f;
  // The scroll length of the world whose map scene has this name (world 1's for any other name).
  static float canvasLengthOf(const std::string& sceneName);
  // The camera's y with that world's map scrolled to its top (world 1's for any other name).
  static float topCameraYOf(const std::string& sceneName);
  // The rate question comes up as the map opens (WaitShowRate): after a level above 15 that made the wins a
  // whole number of tens.
  static bool rateDue();

  // Scene data. The container's anchored y is the scroll position: 0 with the map's bottom in view, down to
  // 800 - m_iLimitCanvasCur with its top in view.
  eng::Ref<eng::UiScrollRect> container;
  eng::Ref<eng::SceneObject> PopUp;       // children 1 to 3 star images, 4 best-score text, 6 level-number text
  eng::Ref<eng::SceneObject> StarPoint;   // the level marker
  std::vector<eng::Sprite> star;          // pop-up stars: 0 earned, 1 empty
  eng::Ref<eng::SceneObject> fade;        // blocks touches while its group blocks raycasts
  eng::Ref<eng::SceneObject> Rate;        // the rate prompt
  eng::Ref<eng::SceneObject> objSatisfied;
  eng::Ref<eng::SceneObject> objStartPointForOpen;  // where the marker stands before the very first visit
  eng::Ref<eng::SceneObject> objSwitchWorld;        // the switch button the marker flies to
  float distance = 0;       // camera units per unit of scroll
  bool isPopup = false;
  std::string m_StrScreenName;
  Player map;               // the record shown in the pop-up
  float m_iLimitCameraCur = 0;
  float m_iLimitCanvasCur = 0;

  bool IsWorld1() const;
  bool IsWorld2() const;
  bool IsWorld3() const;
  bool IsWorld4() const;
  bool IsWorld5() const;

  void InitValue();
  void setLastpos();
  void SetPoint();
  void PopUpShow(const Player& _map);
  void FreezeMap();
  void UnfreezeMap();
  void ArcadeScene();
  void ShowSatisfiedMenu();
  void CameraPosUpdate();
  void SetTopCamera();
  void SetBotCamera();
  void SetCurCamera(int iIndexTest);
  eng::Routine WaitShowRate();

  float containerY() const;
  void setContainerY(float y);
  static constexpr float kKeyStep = 140.f;  // UI units an arrow key scrolls past the ends of the path
  // Glides the map by `units` upwards (upward > 0) or downwards while nothing is open over it; false when
  // something is open or the map is already at that end.
  bool scrollByKey(int upward, float units = kKeyStep);
  // The level whose pop-up is open, or 0.
  int popUpLevel() const { return isPopup ? map.Level : 0; }

  // Its frame's work (the back key, Page Up / Down) comes with input.
  double wakeAfter() const override { return eng::kNoWake; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void scrollByKeys();
};
