#include "engine/ref.h"

namespace eng {
namespace {
struct Slot {
  Identity* object = nullptr;
  uint32_t gen = 1;
};
std::vector<Slot>& slots() {
  static std::vector<Slot> table(1);  // slot 0 is never used
  return table;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}
size_t g_live = 0;
}  // namespace

ObjectId ObjectDB::add(Identity* object) {
  auto& table = slots();
  uint32_t slot;
  if (!freeSlots().empty()) {
    slot = freeSlots().back();
    freeSlots().pop_back();
  } else {
    slot = uint32_t(table.size());
    table.push_back({});
  }
  table[slot].object = object;
  ++g_live;
  return {slot, table[slot].gen};
}

void ObjectDB::remove(ObjectId id) {
  auto& table = slots();
  if (!id || id.slot >= table.size() || table[id.slot].gen != id.gen) return;
  table[id.slot].object = nullptr;
  if (++table[id.slot].gen == 0) table[id.slot].gen = 1;
  freeSlots().push_back(id.slot);
  --g_live;
}

Identity* ObjectDB::resolve(ObjectId id) {
  auto& table = slots();
  if (!id || id.slot >= table.size()) return nullptr;
  const Slot& s = table[id.slot];
  return s.gen == id.gen ? s.object : nullptr;
}

size_t ObjectDB::liveCount() { return g_live; }

}  // namespace eng
