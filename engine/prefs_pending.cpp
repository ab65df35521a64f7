/*
 * Queues writes as one function per key plus a flag for deleting everything, which resolve applies
 * before the key's function.
 */
#include "engine/prefs_pending.h"

#include <fmt/format.h>

namespace eng {

void PendingWrites::add(std::string key, PrefUpdate update) {
  auto it = updates_.find(key);
  if (it == updates_.end()) {
    updates_.emplace(std::move(key), std::move(update));
    return;
  }
  // Chains both functions: with 4 stored, raising to 6 and then to 5 gives 6.
  it->second = [earlier = std::move(it->second), later = std::move(update)](const std::optional<PrefValue>& stored) {
    return later(earlier(stored));
  };
}

void PendingWrites::deleteAll() {
  updates_.clear();
  clearsAll_ = true;
}

void PendingWrites::clear() {
  updates_.clear();
  clearsAll_ = false;
}

std::optional<PrefValue> PendingWrites::resolve(std::string_view key, std::optional<PrefValue> stored) const {
  // After a full deletion, later updates must see a missing value, not the old stored one.
  if (clearsAll_) stored.reset();
  auto it = updates_.find(key);
  return it == updates_.end() ? stored : it->second(stored);
}

std::string PendingWrites::keyList() const {
  std::string list = clearsAll_ ? "the deletion of every key" : "";
  for (const auto& [key, update] : updates_) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", key);
  return list;
}

}  // namespace eng
