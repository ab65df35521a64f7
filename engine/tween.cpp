/*
 * Creates tweens and steers them through handles. Moves, scales and fades go through start, which
 * gets the object's Tweener and wraps the new entry's id in a TweenHandle; the Tweener does the
 * animating. A handle looks up its owner on each call, so it may outlive the object.
 */
#include "engine/tween.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/tweener.h"

namespace eng {

TweenHandle& TweenHandle::onComplete(std::function<void()> done) {
  if (Tweener* t = owner_.get()) t->setOnComplete(id_, std::move(done));
  return *this;
}

TweenHandle& TweenHandle::unscaled(bool on) {
  if (Tweener* t = owner_.get()) t->setUnscaled(id_, on);
  return *this;
}

bool TweenHandle::running() const {
  Tweener* t = owner_.get();
  return t && t->has(id_);
}

void TweenHandle::kill() const {
  if (Tweener* t = owner_.get()) t->kill(id_);
}

namespace {
TweenHandle start(SceneObject& object, TweenKind kind, Vec3 to, float duration, Ease ease) {
  if (object.isDead()) return {};
  Tweener& tweener = Tweener::of(object);
  uint64_t id = tweener.add(kind, to, duration, ease);
  // Id 0 means that nothing was added; calls chained on the empty handle do nothing.
  return id ? TweenHandle(&tweener, id) : TweenHandle();
}
}  // namespace

TweenHandle Tween::moveLocal(SceneObject& object, Vec3 to, float duration, Ease ease) {
  return start(object, TweenKind::Move, to, duration, ease);
}

TweenHandle Tween::scaleTo(SceneObject& object, Vec3 to, float duration, Ease ease) {
  return start(object, TweenKind::Scale, to, duration, ease);
}

TweenHandle Tween::fadeSprite(SceneObject& object, float toAlpha, float duration, Ease ease) {
  TweenHandle handle = start(object, TweenKind::Fade, {toAlpha, 0, 0}, duration, ease);
  // A tween ends only in animate, so even one of duration 0 is still running here. Not running
  // therefore means that no alpha was found, unless the object is dead.
  if (!handle.running() && !object.isDead())
    Log::warning(eng::format("Fade on '{}' skipped: it has no sprite, image, text or group", object.name()));
  return handle;
}

void Tween::killAll(SceneObject& object) {
  if (Tweener* t = object.getComponent<Tweener>()) t->killAll();
}

}  // namespace eng
