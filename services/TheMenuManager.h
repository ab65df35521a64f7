#pragma once
// An in-game menu panel: its close button hides it.
#include "engine/component.h"

class TheMenuManager : public eng::Component {
 public:
  void OnClickBtn_Close();
};
