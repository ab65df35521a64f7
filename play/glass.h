#pragma once
// The red glass flash: its animation calls DisableAnimator at its end.
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Animation;
}

class glass : public eng::Component {
 public:
  eng::Ref<eng::Animation> amin;
  void DisableAnimator();
};
