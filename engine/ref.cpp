/*
 * Hands out slot-and-generation ids and recycles freed slots, so an old id stops matching once its
 * slot is taken back.
 */
#include "engine/ref.h"

namespace eng {

ObjectId ObjectDB::add(Identity* object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].object = object;
  ++live_;
  return {slot, slots_[slot].gen};
}

void ObjectDB::remove(ObjectId id) {
  // After retireId() the destructor removes the same id again; the changed generation keeps the
  // slot from being freed twice.
  if (!id || id.slot >= slots_.size() || slots_[id.slot].gen != id.gen) return;
  slots_[id.slot].object = nullptr;
  // Generation 0 means no object, so 4294967295 wraps to 1.
  if (++slots_[id.slot].gen == 0) slots_[id.slot].gen = 1;
  free_.push_back(id.slot);
  --live_;
}

size_t ObjectDB::liveCount() { return live_; }

std::vector<Identity*> ObjectDB::live() {
  std::vector<Identity*> out;
  for (const detail::IdSlot& s : slots_)
    if (s.object) out.push_back(s.object);
  return out;
}

}  // namespace eng
