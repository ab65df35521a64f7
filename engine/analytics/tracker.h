#pragma once
// The analytics service: screen views and events, each appended at once as one JSON line to a file.
//
//   {"type":"screen","name":"1.0_Desk_HomeScene","time":"2024-05-01T12:00:00.123Z"}
//   {"type":"event","category":"1.0_LEVEL-COMPLETE","action":"Desk_Arcade_Win_7","label":"","value":0,"time":...}
//
// A file that cannot be written costs one log line (until a write succeeds again); its hits are dropped.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::analytics {

struct TrackerConfig {
  std::string file;         // empty: <data dir>/analytics.jsonl
  std::string version;      // the app's version string
  std::string productName;  // the product's name
  // From the settings "analytics_file", "version" and "product_name".
  static TrackerConfig fromSettings();
};

class Tracker {
 public:
  Tracker();  // configured from the settings
  explicit Tracker(TrackerConfig config);

  void logScreen(std::string_view name);
  void logEvent(std::string_view category, std::string_view action, std::string_view label, int64_t value);

  const std::string& version() const { return config_.version; }
  const std::string& productName() const { return config_.productName; }
  const std::string& file() const { return config_.file; }
  int droppedHits() const { return dropped_; }

 private:
  void append(const std::string& line);

  TrackerConfig config_;
  bool failing_ = false;  // the last write failed and was logged
  int dropped_ = 0;
};

}  // namespace eng::analytics
