#pragma once
// The home screen's controller: the back key quits at once.
#include "engine/component.h"

class Home : public eng::Component {
 public:
  void ExitOK();

 protected:
  void update() override;
};
