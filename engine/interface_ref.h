#pragma once
// A weak handle to an interface that an engine object implements. Like Ref<T>, it reads as empty from the
// moment the object is destroyed; unlike Ref<T>, the holder need not know the object's class. A lower layer
// calls what a higher one implements through it (the board tells the play rules what happened).
#include <cassert>
#include <concepts>

#include "engine/ref.h"

namespace eng {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  template <class T>
    requires std::derived_from<T, I> && std::derived_from<T, Identity>
  InterfaceRef(T& object) : id_(object.Identity::id()), target_(&object) {}  // NOLINT: implicit by design
  // An object that implements the interface, known by its identity and the interface's address on it.
  InterfaceRef(const Identity& object, I& target) : id_(object.id()), target_(&target) {}

  I* get() const { return ObjectDB::resolve(id_) ? target_ : nullptr; }
  I* operator->() const {
    I* p = get();
    assert(p && "calling through an empty InterfaceRef");
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    id_ = {};
    target_ = nullptr;
  }

 private:
  ObjectId id_;
  I* target_ = nullptr;
};

}  // namespace eng
