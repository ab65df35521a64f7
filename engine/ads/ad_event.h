#pragma once
// Ad events: lists of subscribers, raised from the frame loop. A subscription ends when either side goes:
// the ad that owns the event, or the subscriber (a component bound by handle, or a dropped token).
//
//   Subscription s = banner.onAdLoaded.subscribe([] { ... });       // ends when `s` is dropped
//   banner.onAdFailedToLoad.subscribe(*this, &Menu::bannerFailed);   // ends when this component dies
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ref.h"

namespace eng::ads {

// Ends its subscription when destroyed or reset. Move-only; harmless once the event is gone.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : list_(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Capture handles in the handler, never raw pointers to objects that may die first.
  Subscription subscribe(Handler handler) {
    uint64_t id = list_->add(std::move(handler), {});
    return Subscription([weak = std::weak_ptr<List>(list_), id] {
      if (auto list = weak.lock()) list->remove(id);
    });
  }

  // Calls owner.method(args...) (or owner.method()) for as long as the owner lives.
  template <class T, class Method>
  void subscribe(T& owner, Method method) {
    static_assert(std::is_base_of_v<Identity, T>, "the owner must be an engine object");
    list_->add(
        [ref = Ref<T>(owner), method](Args... args) {
          T* target = ref.get();
          if (!target) return;
          if constexpr (std::is_invocable_v<Method, T&, Args...>) std::invoke(method, *target, args...);
          else std::invoke(method, *target);
        },
        owner.Identity::id());
  }
  void unsubscribe(const Identity& owner) { list_->removeOwner(owner.id()); }
  // Ends every subscription.
  void clear() { list_->entries.clear(); }

  // Calls the subscribers in the order they subscribed. A handler may subscribe, unsubscribe or destroy
  // the ad that owns this event: the raise finishes on its own copy of the list.
  void raise(Args... args) const { List::raise(list_, args...); }
  size_t subscriberCount() const { return list_->liveCount(); }

  // A raiser that outlives this event: an ad on screen keeps its listeners after its object is dropped.
  class Emitter {
   public:
    Emitter() = default;
    void operator()(Args... args) const {
      if (list_) List::raise(list_, args...);
    }

   private:
    friend class Event;
    explicit Emitter(std::shared_ptr<typename Event::List> list) : list_(std::move(list)) {}
    std::shared_ptr<typename Event::List> list_;
  };
  Emitter emitter() const { return Emitter(list_); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    ObjectId owner;  // empty: held by a Subscription token
  };
  struct List {
    std::vector<Entry> entries;
    uint64_t nextId = 1;

    uint64_t add(Handler handler, ObjectId owner) {
      entries.push_back({nextId, std::move(handler), owner});
      return nextId++;
    }
    void remove(uint64_t id) {
      std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void removeOwner(ObjectId owner) {
      std::erase_if(entries, [owner](const Entry& e) { return e.owner && e.owner == owner; });
    }
    void pruneDeadOwners() {
      std::erase_if(entries, [](const Entry& e) { return e.owner && !ObjectDB::resolve(e.owner); });
    }
    bool contains(uint64_t id) const {
      return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    size_t liveCount() {
      pruneDeadOwners();
      return entries.size();
    }
    static void raise(const std::shared_ptr<List>& shared, Args... args) {
      std::shared_ptr<List> keep = shared;
      keep->pruneDeadOwners();
      std::vector<std::pair<uint64_t, Handler>> snapshot;
      snapshot.reserve(keep->entries.size());
      for (const Entry& e : keep->entries) snapshot.emplace_back(e.id, e.handler);
      for (auto& [id, handler] : snapshot)
        if (keep->contains(id)) handler(args...);  // skipped when unsubscribed by an earlier handler
    }
  };

  std::shared_ptr<List> list_;
};

}  // namespace eng::ads
