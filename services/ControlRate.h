#pragma once
// A rate panel: rate now opens this app's store page, close hides the panel.
#include "engine/component.h"

class ControlRate : public eng::Component {
 public:
  void ClickBtn_RateMapScene();
  void ClickBtn_Close();
};
