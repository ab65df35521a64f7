#pragma once
// The enabled components of one kind in each world, kept up to date by the components' own onEnable and
// onDisable, so that drawing need not search the whole object tree every frame. Single-threaded.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class World;

template <class T>
class EnabledList {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  static std::vector<T*>* of(const World& world) {
    auto it = lists().find(&world);
    return it == lists().end() ? nullptr : &it->second;
  }
  // `slot` lives in the component: its index in the list, kNone while not listed.
  static void add(const World& world, T& item, uint32_t& slot) {
    if (slot != kNone) return;
    auto& list = lists()[&world];
    slot = uint32_t(list.size());
    list.push_back(&item);
  }
  static void remove(const World& world, uint32_t& slot) {
    if (slot == kNone) return;
    auto it = lists().find(&world);
    if (it != lists().end()) {
      auto& list = it->second;
      list[slot] = list.back();
      slotOf(*list[slot]) = slot;
      list.pop_back();
      if (list.empty()) lists().erase(it);
    }
    slot = kNone;
  }
  // After the caller reordered a list in place: the slots follow.
  static void renumber(std::vector<T*>& list) {
    for (uint32_t i = 0; i < list.size(); ++i) slotOf(*list[i]) = i;
  }

 private:
  static uint32_t& slotOf(T& item) { return item.listSlot_; }
  static std::unordered_map<const World*, std::vector<T*>>& lists() {
    static std::unordered_map<const World*, std::vector<T*>> map;
    return map;
  }
};

}  // namespace eng
