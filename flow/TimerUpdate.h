#pragma once
// Steps the level clock once per frame while it is enabled and allowed to.
#include "engine/component.h"
#include "engine/ref.h"

class TimerUpdate : public eng::Component {
 public:
  static eng::Ref<TimerUpdate> Instance;
  bool bIsAllowUpdateTick = true;

  void enableUpdateTick() { bIsAllowUpdateTick = true; }
  void disableUpdateTick() { bIsAllowUpdateTick = false; }

 protected:
  void awake() override;
  void update() override;
  double wakeAfter() const override;
};
