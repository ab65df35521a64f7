/*
 * Keeps the object tree and its 2D transforms. World matrices, world positions and the effective
 * active state are worked out by walking parent_ links on each call, so nothing needs refreshing
 * when an ancestor moves. Ownership runs down through children_ or the world's roots_, while
 * parent_ is a plain back link, and setParent() keeps the two in step. A change of the active flag
 * or of the parent ends in World::refreshActivation().
 */
#include "engine/scene_object.h"

#include <cmath>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {

// Applies k first, then this: with scale 2 and tx 10 here, a child tx of 3 lands at 2 * 3 + 10 =
// 16.
Affine Affine::then(const Affine& k) const {
  Affine r;
  r.a = a * k.a + c * k.b;
  r.b = b * k.a + d * k.b;
  r.c = a * k.c + c * k.d;
  r.d = b * k.c + d * k.d;
  r.tx = a * k.tx + c * k.ty + tx;
  r.ty = b * k.tx + d * k.ty + ty;
  r.tz = tz + k.tz;
  return r;
}

Vec2 Affine::scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
float Affine::rotationDegrees() const { return rad2deg(std::atan2(b, a)); }

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->dead_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (active_ == active || dead_) return;
  active_ = active;
  world_->refreshActivation(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (!c->dead_ && c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->dead_) continue;
    if (c->name_ == name) return c.get();
    if (auto* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::error("setParent: an object cannot become its own descendant");
      return;
    }
  // Read before the relink, since position() walks parent_.
  Vec3 worldPos = position();
  auto& from = parent_ ? parent_->children_ : world_->roots_;
  std::unique_ptr<SceneObject> self;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  if (!self) return;
  parent_ = parent;
  auto& to = parent ? parent->children_ : world_->roots_;
  to.push_back(std::move(self));
  if (parent && persistent_) persistent_ = false;  // only roots survive loads on their own
  if (keepWorldPosition) setPosition(worldPos);
  world_->refreshActivation(*this);
}

Affine SceneObject::localMatrix() const {
  float r = deg2rad(localRotation);
  float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * localScale.x;
  m.b = sn * localScale.x;
  m.c = -sn * localScale.y;
  m.d = cs * localScale.y;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  m.tz = localPosition.z;
  return m;
}

Affine SceneObject::worldMatrix() const {
  Affine m = localMatrix();
  for (const SceneObject* p = parent_; p; p = p->parent_) m = p->localMatrix().then(m);
  return m;
}

void SceneObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Affine pm = parent_->worldMatrix();
  float det = pm.a * pm.d - pm.b * pm.c;
  // A parent with a zero scale on one axis has no inverse; the local position then stays as it
  // was.
  if (std::fabs(det) < 1e-12f) return;
  float dx = world.x - pm.tx, dy = world.y - pm.ty;
  // Undoes the parent's linear part: for a parent at x 10 with scale 2, world x 16 gives dx 6, det
  // 4 and local x 2 * 6 / 4 = 3.
  localPosition = {(pm.d * dx - pm.c * dy) / det, (-pm.b * dx + pm.a * dy) / det, world.z - pm.tz};
}

void SceneObject::dontDestroyOnLoad() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the world hears of it.
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_->registerComponent(c);
}

}  // namespace eng
