#pragma once
// Shows the padlock over a gate while the gate cannot be used (its animation is off).
#include "engine/component.h"
#include "engine/ref.h"

class MapGateLock : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> padlock;

  double wakeAfter() const override { return eng::kNoWake; }  // the gate changes in frames run anyway

 protected:
  void lateUpdate() override;
};
