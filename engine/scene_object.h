#pragma once
// A scene object: a name, an active flag, a parent and ordered children, a local transform, components.
// Objects are owned by their parent (or by the world, for roots) and by nothing else.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Component;
class World;

// 2D affine transform with a depth: world = parent * local.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // [a c; b d] linear part
  float tx = 0, ty = 0, tz = 0;
  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Affine then(const Affine& child) const;  // this * child
  Vec2 scale() const;
  float rotationDegrees() const;
};

class SceneObject : public Identity {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  World& world() const { return *world_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool isDead() const { return dead_; }

  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  SceneObject* findChild(std::string_view name) const;            // direct children only
  SceneObject* findDescendant(std::string_view name) const;       // depth first
  // Moves this object under `parent` (nullptr: a root of the current scene). Keeps the local transform
  // unless keepWorldPosition is set.
  void setParent(SceneObject* parent, bool keepWorldPosition = false);

  // Local transform, in the parent's space.
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z

  Affine localMatrix() const;
  Affine worldMatrix() const;
  Vec3 position() const { return worldMatrix().apply({0, 0, 0}); }
  void setPosition(Vec3 world);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const {  // this object first, then depth first
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Survive scene loads (roots only; a child makes its root survive).
  void dontDestroyOnLoad();
  bool survivesLoads() const { return persistent_; }
  uint64_t creationOrder() const { return order_; }

 private:
  friend class World;
  void attach(std::unique_ptr<Component> component);

  World* world_;
  std::string name_;
  bool active_ = true;
  bool dead_ = false;
  bool persistent_ = false;
  uint64_t order_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
