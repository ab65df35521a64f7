#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace eng {

void Canvas::onEnable() { EnabledList<Canvas>::add(world(), *this, listSlot_); }
void Canvas::onDisable() { EnabledList<Canvas>::remove(world(), listSlot_); }

void UiButton::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A handler may destroy this button or add handlers: run a copy, and stop once the button is gone.
  Ref<UiButton> self(this);
  std::vector<Handler> handlers = handlers_;
  for (auto& h : handlers) {
    if (!self) return;
    if (h) h();
  }
}

void UiToggle::setIsOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  if (auto* image = getComponent<UiImage>()) {
    Sprite shown = on ? onSprite : offSprite;
    if (shown) image->sprite = shown;
  }
  Ref<UiToggle> self(this);
  std::vector<Handler> handlers = handlers_;
  for (auto& h : handlers) {
    if (!self) return;
    if (h) h(on);
  }
}

float UiScrollRect::maxAnchoredY() const { return std::max(0.f, contentHeight - size.y); }

SceneObject* UiScrollRect::contentObject() const {
  if (SceneObject* c = content.get()) return c;
  return object().child(0);
}

void UiScrollRect::placeContent() {
  if (SceneObject* c = contentObject()) c->localPosition.y = size.y / 2 - contentHeight / 2 + anchoredY_;
}

void UiScrollRect::setAnchoredY(float y) {
  float clamped = std::clamp(y, 0.f, maxAnchoredY());
  bool moved = clamped != anchoredY_;
  anchoredY_ = clamped;
  placeContent();
  if (moved && onMoved) onMoved();
}

void UiScrollRect::start() { setAnchoredY(anchoredY_); }

void UiScrollRect::dragTo(float pointerY, float dt) {
  float delta = pointerY - lastPointerY_;
  lastPointerY_ = pointerY;
  float before = anchoredY_;
  setAnchoredY(anchoredY_ + delta);
  // A smoothed estimate, so one jittery frame does not fling the list.
  if (dt > 0) velocity_ = lerp(velocity_, (anchoredY_ - before) / dt, std::min(1.f, dt * 10.f));
}

void UiScrollRect::scrollBy(float units) {
  float from = gliding_ ? glideTarget_ : anchoredY_;
  velocity_ = 0;
  glideTarget_ = std::clamp(from + units, 0.f, maxAnchoredY());
  gliding_ = glideTarget_ != anchoredY_;
}

void UiScrollRect::glide(float dt) {
  if (dragging_) gliding_ = false;
  if (!gliding_) return;
  // Most of the way in the first frames, then settling: a tenth of a second in all.
  float step = (glideTarget_ - anchoredY_) * std::min(1.f, dt * 25.f);
  if (std::abs(glideTarget_ - anchoredY_ - step) < 0.5f) {
    setAnchoredY(glideTarget_);
    gliding_ = false;
  } else {
    setAnchoredY(anchoredY_ + step);
  }
}

void UiScrollRect::update() {
  // The bounds may have changed (content added or removed): keep the offset inside them.
  if (anchoredY_ > maxAnchoredY()) setAnchoredY(anchoredY_);
  placeContent();
  // UI time runs on while the game is paused.
  float dt = std::min(world().time().unscaledDelta, world().time().maxDelta);
  glide(dt);
  if (dragging_ || velocity_ == 0) return;
  velocity_ *= std::pow(std::clamp(inertiaDecel, 0.f, 1.f), dt);
  if (std::abs(velocity_) < 1.f) velocity_ = 0;
  float target = anchoredY_ + velocity_ * dt;
  setAnchoredY(target);
  if (anchoredY_ != target) velocity_ = 0;  // hit an end
}

}  // namespace eng
