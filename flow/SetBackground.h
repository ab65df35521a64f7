#pragma once
// Shows one of its pictures, picked at random when the scene starts, on its object's sprite (or UI image).
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"

class SetBackground : public eng::Component {
 public:
  std::vector<eng::Sprite> Background;

 protected:
  void start() override;
};
