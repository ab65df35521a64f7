#pragma once
// One analytics hit as it waits to be sent: a screen view or an event, with the time it happened. Stored
// as one compact JSON line, so a queue of them is plain text in the preference store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::analytics {

struct Hit {
  enum class Kind { Screen, Event };
  Kind kind = Kind::Screen;
  std::string screen;  // Screen: its name. Event: the screen shown when it happened (empty: none yet)
  std::string category, action, label;  // Event only
  int64_t value = 0;                    // Event only
  int64_t unixSeconds = 0;              // when it happened

  bool operator==(const Hit&) const = default;
};

std::string toLine(const Hit& hit);
// Empty for a line that is not a hit written by toLine.
std::optional<Hit> fromLine(std::string_view line);

}  // namespace eng::analytics
