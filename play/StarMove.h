#pragma once
// The star's fly-in: flies toward the board origin, then chases the star's place, then shows the star
// picture and removes itself.
#include "engine/component.h"
#include "engine/routine.h"

class StarMove : public eng::Component {
 public:
  static constexpr float SNAP = 0.15f;
  static constexpr float SPEED_X = 6.f;
  static constexpr float SPEED_Y = 8.f;

  float X = -1;  // target local x, -1: none
  float Y = -1;
  bool actived = false;

  void MoveToX(float x);
  void MoveToY(float y);

 protected:
  void onEnable() override;
  void update() override;
  double wakeAfter() const override { return actived || X != -1 || Y != -1 ? 0 : eng::kNoWake; }

 private:
  eng::Routine FlyIn();
  void stepToward(float& value, float target, float speed, float& chase);
};
