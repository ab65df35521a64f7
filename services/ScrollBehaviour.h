#pragma once
// Scrolls the picture of its object's sprite renderer inside its box: the texture offset grows by
// uvAnimationRate a second (drifting clouds, flowing water). The offset keeps growing while the renderer is off.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

class ScrollBehaviour : public eng::Component {
 public:
  int materialIndex = 0;                // the renderer has one picture: material 0
  eng::Vec2 uvAnimationRate{1, 0};      // offset per second
  std::string textureName = "_MainTex";  // the renderer's picture
  eng::Vec2 uvOffset{};

  // The picture moves on by a whole pixel in this time: there is nothing new to show before it.
  double wakeAfter() const override;

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  bool targetsPicture_ = true;
};
