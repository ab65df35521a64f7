#pragma once
// The top bar's count of the stars earned in this world, out of three for each of its levels, shown once the
// map has read the level records (before it makes its first button).
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class UiText;
}

class MapStarCounter : public eng::Component {
 public:
  eng::Ref<eng::UiText> text;
  int firstLevel = 1;
  int lastLevel = 500;

 protected:
  void update() override;
};
