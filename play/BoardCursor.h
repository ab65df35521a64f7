#pragma once
// Keyboard play: the arrow keys move a highlight over the board; Space or Enter presses the jewel
// under it as a tap would. The highlight shows from the first arrow key on.
#include "common/BoardCoords.h"
#include "engine/component.h"
#include "engine/ref.h"

class BoardCursor : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Highlight;  // a child of the jewel layer, moved to the place
  BoardPlace place{3, 4};

 protected:
  void update() override;
  double wakeAfter() const override { return eng::kNoWake; }  // only keys

 private:
  void move(int dx, int dy);
};
