#pragma once
// Identity and weak handles. Every scene object and component has an id (slot + generation) in one table;
// a Ref<T> re-resolves the id on every use, so it reads as empty from the moment its target is destroyed.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct ObjectId {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return gen != 0; }
};

class Identity;

namespace detail {
struct IdSlot {
  Identity* object = nullptr;
  uint32_t gen = 1;
};
}  // namespace detail

// The table of live identities. Single-threaded, like the whole engine.
class ObjectDB {
 public:
  static ObjectId add(Identity* object);
  static void remove(ObjectId id);  // the id reads as empty from now on
  // Inline: every handle use on every frame comes through here.
  static Identity* resolve(ObjectId id) {
    if (!id || id.slot >= slots_.size()) return nullptr;
    const detail::IdSlot& s = slots_[id.slot];
    return s.gen == id.gen ? s.object : nullptr;
  }
  static size_t liveCount();
  static std::vector<Identity*> live();  // for debugging: what is still alive

 private:
  static inline std::vector<detail::IdSlot> slots_{detail::IdSlot{}};  // slot 0 is never used
  static inline std::vector<uint32_t> free_;
  static inline size_t live_ = 0;
};

class Identity {
 public:
  Identity() : id_(ObjectDB::add(this)) {}
  virtual ~Identity() { ObjectDB::remove(id_); }
  Identity(const Identity&) = delete;
  Identity& operator=(const Identity&) = delete;

  ObjectId id() const { return id_; }
  // False once the object has been destroyed (its memory may live until the end of the frame).
  bool alive() const { return ObjectDB::resolve(id_) == this; }

 protected:
  void retireId() { ObjectDB::remove(id_); }

 private:
  ObjectId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : id_(object ? object->Identity::id() : ObjectId{}) {}  // NOLINT: implicit by design
  Ref(T& object) : id_(object.Identity::id()) {}                         // NOLINT

  T* get() const { return static_cast<T*>(ObjectDB::resolve(id_)); }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace eng
