#pragma once
// The board's static routines: joining jewel lines, the fall of one jewel and timed slides.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
class SceneObject;
}
class JewelObj;

using JewelList = std::vector<eng::Ref<JewelObj>>;

// What the fall tells the falling object's component (the jewel implements it).
class Falling {
 public:
  virtual void fallStarted() = 0;               // it is falling: the board counts as moving
  virtual void fallLanded() = 0;                // it stands at its place: bounce and look for lines
  virtual bool touchableAfterFall() const = 0;  // 0.2 s after landing: still on the board
  virtual void fallEnded() = 0;                 // it no longer moves

 protected:
  ~Falling() = default;
};

class Ulti {
 public:
  // l1 from last to first, then bonus (if any), then l2 from first to last.
  static JewelList ListPlus(const JewelList& l1, const JewelList& l2, eng::Ref<JewelObj> bonus);

  // Falls obj down to NewPos at `speed` units a second, then lands it (bounce, rest test, 0.2 s untouchable).
  // The object's Falling component is told each step.
  static eng::Routine IEDrop(eng::Ref<eng::SceneObject> obj, eng::Vec2 NewPos, float speed);

  // Shows obj and slides it in its layer to NewPos in `duration` seconds; depth unchanged.
  static void MoveTo(eng::SceneObject& obj, eng::Vec2 NewPos, float duration);
  // The same slide without showing it first, depth held at z.
  static void MoveTo(eng::SceneObject& obj, eng::Vec2 NewPos, float duration, float z);
  // The same slide from startpos, depth held at z.
  static void MoveTo(eng::SceneObject& obj, eng::Vec2 startpos, eng::Vec2 NewPos, float duration, float z);

  // A rectangle at the object's world position (x, y), the layout size times the object's world scale.
  static eng::Rect RectTransformToScreenSpace(const eng::SceneObject& rectObject, eng::Vec2 layoutSize);
};
