#pragma once
// A level button of the world map: shows its record's state and opens the level's pop-up when tapped.
// Children: 0 the face, 1 the level number, 2 to 4 the star slots.
#include "common/Player.h"
#include "engine/component.h"

class Map : public eng::Component {
 public:
  static constexpr float kFaceScale = 1.3f;         // the face at rest
  static constexpr float kFacePressedScale = 1.4f;  // while pressed

  Player map;  // the level's record

  void SetMapInfo();

  void onPointerDown() override;
  void onPointerUp() override;

 private:
  void setFaceScale(float scale) const;
};
