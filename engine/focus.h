#pragma once
// Keyboard and gamepad focus: the arrow keys (a gamepad's d-pad and stick) move a ring over the buttons and
// toggles of the top-most open panel or screen, in the order they lie on the screen; Enter or Space (a
// gamepad's A) presses what the ring is on. Focus regions (a board) take the focus like a button and move
// their own highlight inside; the focus leaves them at their edges, on a new press rather than a held one.
//
// Nothing is listed by hand: every enabled, visible button a press could reach is a target (see
// focus_targets.h), so every screen has focus as soon as it has buttons. The first arrow or Enter shows the ring
// on the screen's main button (the largest); it stays hidden while the pointer is used. When a panel comes
// over what the ring is on, the ring goes to the panel and remembers where it was; when the panel closes it
// goes back there, if that can still be pressed. When what it is on goes away otherwise (a button is
// disabled), or the place it came from cannot be reached again, it moves to the main button of what is left.
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/focus_targets.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"

namespace eng {

class FocusRegion;
class Input;
class UiSystem;
class World;

class FocusSystem {
 public:
  static constexpr float kRingMargin = 9.f;     // design units around an element that its ring takes
  static constexpr int kRingOrder = 1 << 20;    // the ring's canvas is drawn over every other
  static constexpr double kPopSeconds = 0.18;   // the ring swells a little as it arrives and on a press
  // A ring picture for an element of `size` design units, the margin included.
  using RingArt = std::function<Sprite(Vec2 size)>;

  // Adds focus to the world's frame hooks, after the UI's own input (installed with it). Once per world; a
  // second call returns the same system, which lives as long as the world.
  static FocusSystem& install(World& world);

  FocusSystem(World& world, UiSystem& ui);  // use install()
  ~FocusSystem();
  FocusSystem(const FocusSystem&) = delete;
  FocusSystem& operator=(const FocusSystem&) = delete;

  void handle();  // one frame; the frame hook calls this
  double wakeAfter() const;  // frames while the ring swells, else only input gives it work
  void setRingArt(RingArt art) { art_ = std::move(art); }

  bool shown() const { return shown_; }
  SceneObject* focused() const { return current_.get(); }
  SceneObject* ringObject() const { return ring_.get(); }

 private:
  void showAt(const std::vector<FocusTarget>& targets, Vec2 step);
  void navigate(const std::vector<FocusTarget>& targets, const FocusTarget& from, Vec2 step, bool repeat);
  void press(const FocusTarget& target);
  void moveTo(const FocusTarget& target, std::optional<Vec2> from);
  void follow(const std::vector<FocusTarget>& targets);
  const FocusTarget* refocus(const std::vector<FocusTarget>& targets);
  const FocusTarget* restore(const std::vector<FocusTarget>& targets);
  void hide();
  void placeRing(const FocusTarget* target);
  void reveal(const FocusTarget& target);
  void leaveRegion();
  SceneObject& ring();
  Sprite ringSprite(Vec2 size);
  double now() const;

  World& world_;
  UiSystem& ui_;
  RingArt art_;
  std::map<std::pair<int, int>, Sprite> plainRings_;  // the engine's own ring, when the game gives none
  bool shown_ = false;
  Ref<SceneObject> current_;
  std::vector<Ref<SceneObject>> covered_;  // where the focus was when a panel came over it, the latest last
  Ref<FocusRegion> region_;  // the region the focus is in, if it is in one
  Ref<SceneObject> ring_;
  Vec2 lastPointer_;
  double poppedAt_ = -1;
};

}  // namespace eng
