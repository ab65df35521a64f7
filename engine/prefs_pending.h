#pragma once
// Writes to the preference store not yet committed (the store was locked by another process): one update per
// key, applied to the value stored when they are finally written, and read back meanwhile as if written.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct PrefValue {
  enum class Kind { Int = 0, Float = 1, Text = 2 };
  Kind kind = Kind::Int;
  int integer = 0;
  double real = 0;
  std::string text;

  static PrefValue ofInt(int v) { return {Kind::Int, v, 0, {}}; }
  static PrefValue ofFloat(double v) { return {Kind::Float, 0, v, {}}; }
  static PrefValue ofText(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
};

// What a write makes of the value stored under its key (none: missing); none deletes the key.
using PrefUpdate = std::function<std::optional<PrefValue>(const std::optional<PrefValue>& stored)>;

class PendingWrites {
 public:
  bool empty() const { return !clearsAll_ && updates_.empty(); }
  // A later write to a key applies on top of the earlier one.
  void add(std::string key, PrefUpdate update);
  // Every key deleted: the writes before it no longer matter.
  void deleteAll();
  void clear();

  bool touches(std::string_view key) const { return clearsAll_ || updates_.count(key) > 0; }
  bool clearsAll() const { return clearsAll_; }
  // The value key will have once the writes are applied to what is stored now.
  std::optional<PrefValue> resolve(std::string_view key, std::optional<PrefValue> stored) const;
  const std::map<std::string, PrefUpdate, std::less<>>& updates() const { return updates_; }
  // "DATA", "LASTLEVEL", for the log.
  std::string keyList() const;

 private:
  bool clearsAll_ = false;
  std::map<std::string, PrefUpdate, std::less<>> updates_;
};

}  // namespace eng
