/*
 * Holds an object's running tweens and moves them on in animate. add records the current value as
 * the start and hands out an id, by which the other calls find the entry; an unknown id is
 * ignored. Each step computes the value afresh from start, target and elapsed time, so rounding
 * errors don't build up and outside changes to a tweened value are overwritten.
 */
#include "engine/tweener.h"

#include <algorithm>

#include "engine/alpha_target.h"
#include "engine/frame_time.h"
#include "engine/world.h"

namespace eng {

Tweener& Tweener::of(SceneObject& object) {
  if (auto* existing = object.getComponent<Tweener>()) return *existing;
  return object.addComponent<Tweener>();
}

uint64_t Tweener::add(TweenKind kind, Vec3 to, float duration, Ease ease) {
  Vec3 from;
  // Read before the old tween is dropped: a fade without an alpha changes nothing, and a
  // replacement starts from wherever the old tween had got to.
  if (!readValue(kind, from)) return 0;
  std::erase_if(tweens_, [kind](const Entry& e) { return e.kind == kind; });
  // Ids start at 1 and are not reused, which leaves 0 free to mean failure.
  uint64_t id = nextId_++;
  tweens_.push_back({id, kind, from, to, duration, ease});
  return id;
}

Tweener::Entry* Tweener::find(uint64_t id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Entry& e) { return e.id == id; });
  return it == tweens_.end() ? nullptr : &*it;
}

bool Tweener::has(uint64_t id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Entry& e) { return e.id == id; });
}

void Tweener::kill(uint64_t id) {
  std::erase_if(tweens_, [id](const Entry& e) { return e.id == id; });
}

void Tweener::killAll() { tweens_.clear(); }

void Tweener::setOnComplete(uint64_t id, std::function<void()> done) {
  if (Entry* e = find(id)) e->done = std::move(done);
}

void Tweener::setUnscaled(uint64_t id, bool on) {
  if (Entry* e = find(id)) e->unscaled = on;
}

bool Tweener::readValue(TweenKind kind, Vec3& value) const {
  switch (kind) {
    case TweenKind::Move: value = object().localPosition; return true;
    case TweenKind::Scale: value = object().localScale; return true;
    case TweenKind::Fade:
      if (float* alpha = alphaTarget(object())) {
        value = {*alpha, 0, 0};
        return true;
      }
      return false;
  }
  return false;
}

void Tweener::writeValue(TweenKind kind, Vec3 value) const {
  switch (kind) {
    case TweenKind::Move: object().localPosition = value; break;
    case TweenKind::Scale: object().localScale = value; break;
    case TweenKind::Fade:
      // Looked up at every step, so the target may vanish during a fade; the write is then
      // skipped.
      if (float* alpha = alphaTarget(object())) *alpha = value.x;
      break;
  }
}

// Finished tweens leave the list before their completions run, so a completion may start new tweens here,
// kill others or destroy the object.
void Tweener::animate() {
  const FrameTime& frame = world().time();
  std::vector<std::function<void()>> completions;
  for (Entry& e : tweens_) {
    e.elapsed += e.unscaled ? frame.unscaledDelta : frame.delta;
    // A duration of 0 or less completes in the first step without a division. With duration 0.5
    // and elapsed 0.2, u is 0.4.
    float u = e.duration > 0 ? clamp01(e.elapsed / e.duration) : 1.f;
    float k = easeValue(e.ease, u);
    writeValue(e.kind, u >= 1.f ? e.to : e.from + (e.to - e.from) * k);  // the target exactly at the end
    if (u >= 1.f) {
      // No running tween can carry this mark, since one added with a negative duration also
      // finishes in its first step.
      e.duration = -1;  // marks it finished
      if (e.done) completions.push_back(std::move(e.done));
    }
  }
  std::erase_if(tweens_, [](const Entry& e) { return e.duration < 0; });
  Ref<Tweener> self(this);
  for (auto& done : completions) {
    if (!self) return;  // an earlier completion destroyed the object
    done();
  }
}

}  // namespace eng
