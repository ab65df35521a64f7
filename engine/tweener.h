#pragma once
// The running tweens of one object (see tween.h, which makes them). One per object, added on demand.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

enum class TweenKind { Move, Scale, Fade };

class Tweener : public Component {
 public:
  // The object's Tweener, added if it has none.
  static Tweener& of(SceneObject& object);

  // Starts from the object's current value; replaces a running tween of the same kind. 0 when there is
  // nothing to tween (a fade on an object without an alpha).
  uint64_t add(TweenKind kind, Vec3 to, float duration, Ease ease);
  bool has(uint64_t id) const;
  void kill(uint64_t id);
  void killAll();
  void setOnComplete(uint64_t id, std::function<void()> done);
  void setUnscaled(uint64_t id, bool on);
  size_t count() const { return tweens_.size(); }

 protected:
  void animate() override;
  double wakeAfter() const override { return tweens_.empty() ? kNoWake : 0; }

 private:
  struct Entry {
    uint64_t id;
    TweenKind kind;
    Vec3 from, to;
    float duration;
    Ease ease;
    float elapsed = 0;
    bool unscaled = false;
    std::function<void()> done;
  };
  Entry* find(uint64_t id);
  bool readValue(TweenKind kind, Vec3& value) const;
  void writeValue(TweenKind kind, Vec3 value) const;

  std::vector<Entry> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace eng
