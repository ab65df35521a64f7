#pragma once
// The UI canvas: elements in 480 x 800 design units, origin at the canvas centre, y up, drawn on top of the
// world and fitted to the window. An element's object position is its centre in its parent's space.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enabled_list.h"
#include "engine/sprite.h"

namespace eng {

constexpr float kDesignWidth = 480.f;
constexpr float kDesignHeight = 800.f;

// Marks the root of a UI tree. Higher sortingOrder draws later (on top).
class Canvas : public Component {
 public:
  int sortingOrder = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class EnabledList<Canvas>;
  uint32_t listSlot_ = EnabledList<Canvas>::kNone;
};

class UiImage : public Component {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  Sprite sprite;  // none: a plain rectangle of `color`
  Color color = Color::white();
  Vec2 size{100, 100};
  Fill fill = Fill::None;
  float fillAmount = 1.f;  // 0..1, from the left (Horizontal) or the bottom (Vertical)
  // Radial: a sweep about the centre starting at this angle (degrees from +x, counter-clockwise; 90 = top).
  float fillOriginDegrees = 90.f;
  bool fillClockwise = true;
  bool raycastTarget = false;  // takes presses (and so hides them from what lies below)
};

class UiText : public Component {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 24.f;  // design units
  Color color = Color::white();
  Align align = Align::Center;
  bool bold = false;
  Color outline = Color::clear();  // drawn when its alpha is above 0
  Vec2 size{300, 40};              // the box the text is laid out in (one line, clipped to the width)
};

// A pressable element: the object's UiImage (or `size`) is the touch area. While held it is drawn at
// 95 % (children too); it clicks when released over itself (see UiSystem).
class UiButton : public Component {
 public:
  using Handler = std::function<void()>;  // capture handles, never raw pointers to other objects
  void onClick(Handler handler) { handlers_.push_back(std::move(handler)); }
  void click();  // as if pressed and released: the handlers run when interactable and active
  bool interactable = true;
  Vec2 size{0, 0};  // 0: take the UiImage size
  // Keyboard and gamepad focus starts here on its screen or panel rather than on the largest button (a
  // full-screen ad's close button, so that a quick A does not open the ad).
  bool focusFirst = false;
  bool isPressed() const { return pressed_; }

 private:
  friend class UiSystem;
  std::vector<Handler> handlers_;
  bool pressed_ = false;
};

class UiToggle : public Component {
 public:
  using Handler = std::function<void(bool)>;
  void onValueChanged(Handler handler) { handlers_.push_back(std::move(handler)); }
  bool isOn() const { return on_; }
  void setIsOn(bool on);  // fires the handlers when the value changes, as the engine's toggles do
  Sprite onSprite, offSprite;  // shown on the object's UiImage
  Vec2 size{0, 0};

 private:
  friend class UiSystem;
  std::vector<Handler> handlers_;
  bool on_ = true;
};

// A vertical scroll view: drags move `content` (a child object) up and down within its bounds, with
// inertia after release. anchoredY is the content's offset (0: top of the content at the top of the view),
// between 0 and maxAnchoredY(). The view owns the content's local y: the content's centre sits at
// size.y / 2 - contentHeight / 2 + anchoredY. Children are clipped to the viewport.
class UiScrollRect : public Component {
 public:
  Vec2 size{480, 800};       // the viewport
  float contentHeight = 800;  // total height of the content
  float inertiaDecel = 0.135f;  // share of the velocity left after one second of coasting
  Ref<SceneObject> content;     // empty: the first child
  std::function<void()> onMoved;  // called whenever anchoredY changes
  // A press on the view itself (no button of its own under it) is left to the world too: colliders below
  // get it as a tap, and the view takes over only once it becomes a drag. A map over world-space buttons.
  bool passTaps = false;
  float anchoredY() const { return anchoredY_; }
  void setAnchoredY(float y);  // clamped to the bounds
  float maxAnchoredY() const;
  float velocity() const { return velocity_; }  // design units per second, + moves the content up
  bool isDragging() const { return dragging_; }
  void stopMovement() {
    velocity_ = 0;
    gliding_ = false;
  }
  // Glides the content by `units` (+ shows what lies further down) over about a tenth of a second; steps that
  // come while it glides add up. The mouse wheel scrolls this way.
  void scrollBy(float units);
  static constexpr float kWheelStep = 60.f;  // design units per wheel step

 protected:
  void start() override;
  void update() override;
  double wakeAfter() const override { return dragging_ || velocity_ != 0 || gliding_ ? 0 : kNoWake; }

 private:
  friend class UiSystem;
  SceneObject* contentObject() const;
  void placeContent();
  void dragTo(float pointerDesignY, float dt);  // the UI system moves the content while a drag is held
  void glide(float dt);
  float anchoredY_ = 0;
  float velocity_ = 0;
  float glideTarget_ = 0;
  bool gliding_ = false;
  bool dragging_ = false;
  float lastPointerY_ = 0;  // design units
};

// Drawn only: a track and a handle. Taller than wide: vertical (value 0 puts the handle at the top);
// otherwise horizontal (value 0: at the left).
class UiScrollbar : public Component {
 public:
  float value = 0;  // 0..1
  float handleSize = 0.2f;  // share of the track the handle covers
  Vec2 size{300, 20};
  Color trackColor = Color::rgb8(40, 40, 60, 200);
  Color handleColor = Color::white();
};

// A group over its object's subtree: while blocksRaycasts is on, it takes every press inside `size`
// (a full-screen group blocks the whole screen), and alpha fades the subtree.
class CanvasGroup : public Component {
 public:
  bool blocksRaycasts = false;
  float alpha = 1.f;
  Vec2 size{kDesignWidth, kDesignHeight};
};

}  // namespace eng
