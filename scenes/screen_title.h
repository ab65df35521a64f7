#pragma once
// A screen's own title (a plaque and its lettering) sits where a panel's header ribbon goes: with a panel
// open, the two ribbons would show one behind the other. The title hides while any panel covers it and
// comes back when the last one closes.
#include "engine/component.h"
#include "engine/ref.h"

// On the group that holds the title's pieces; the group itself stays active so that a panel can find it.
class ScreenTitle : public eng::Component {
 public:
  void cover();
  void uncover();
  bool covered() const { return covers_ > 0; }

 private:
  void showPieces(bool shown);
  int covers_ = 0;
};

// On a panel's root: covers the open screen's title for as long as the panel is shown.
class CoversScreenTitle : public eng::Component {
 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Ref<ScreenTitle> covered_;
};
