/*
 * Turns a hit into a JSON object with one-letter keys and back. toLine leaves out an empty screen
 * or label, and fromLine reads a missing text as empty, so the two agree.
 */
#include "engine/analytics/hit.h"

#include <nlohmann/json.hpp>

namespace eng::analytics {
namespace {
using Json = nlohmann::json;

bool readText(const Json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it == o.end()) return true;  // left out when empty
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// A missing number fails the whole line, unlike a missing text. So does 3.0, which JSON keeps as a
// float.
bool readWhole(const Json& o, const char* key, int64_t& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return false;
  out = it->get<int64_t>();
  return true;
}
}  // namespace

std::string toLine(const Hit& hit) {
  Json o{{"k", hit.kind == Hit::Kind::Screen ? "s" : "e"}, {"t", hit.unixSeconds}};
  if (!hit.screen.empty()) o["s"] = hit.screen;
  if (hit.kind == Hit::Kind::Event) {
    o["c"] = hit.category;
    o["a"] = hit.action;
    if (!hit.label.empty()) o["l"] = hit.label;
    o["v"] = hit.value;
  }
  // Line breaks inside a text come out escaped, so a hit never spans two lines of a stored page.
  // Without the replace handler, invalid UTF-8 would throw.
  return o.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Hit> fromLine(std::string_view line) {
  // With exceptions off, a malformed line becomes a discarded value, which is_object() turns down.
  Json o = Json::parse(line, nullptr, false);
  if (!o.is_object()) return std::nullopt;
  Hit hit;
  auto kind = o.find("k");
  if (kind == o.end() || !kind->is_string()) return std::nullopt;
  if (*kind == "e") hit.kind = Hit::Kind::Event;
  else if (*kind != "s") return std::nullopt;
  if (!readWhole(o, "t", hit.unixSeconds) || !readText(o, "s", hit.screen)) return std::nullopt;
  if (hit.kind == Hit::Kind::Screen) return hit;
  if (!readText(o, "c", hit.category) || !readText(o, "a", hit.action) || !readText(o, "l", hit.label) ||
      !readWhole(o, "v", hit.value))
    return std::nullopt;
  return hit;
}

}  // namespace eng::analytics
