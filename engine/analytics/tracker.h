#pragma once
// The analytics service: screen views and events, each appended at once as one JSON line to a file.
//
//   {"type":"screen","name":"1.0_Desk_HomeScene","time":"2024-05-01T12:00:00.123Z"}
//   {"type":"event","category":"1.0_LEVEL-COMPLETE","action":"Desk_Arcade_Win_7","label":"","value":0,"time":...}
//
// A file that cannot be written costs one log line (until a write succeeds again); its hits are dropped.
//
// The file is bounded the way logs are: a hit that would take it past its limit first moves it aside to
// <file>.1 (replacing the older one) and starts a new file, so the hits take at most twice the limit on disk.
// A move that fails costs one log line; the hits then go on into the current file. A file within an eighth
// of its limit is better moved aside at a moment nothing is due (moveFileAside) than by a hit: the older file
// it replaces is freed then, a millisecond and more of the kernel's work for 1 MiB.
//
// With a Matomo server configured, every hit is also queued for it (see MatomoSender); poll() sends them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/analytics/matomo.h"

namespace eng {
class Http;
}

namespace eng::analytics {

class MatomoSender;

constexpr uint64_t kDefaultMaxFileBytes = 1024 * 1024;

struct TrackerConfig {
  std::string file;         // empty: <data dir>/analytics.jsonl
  std::string version;      // the app's version string
  std::string productName;  // the product's name
  MatomoConfig matomo;      // not enabled: the file only
  uint64_t maxFileBytes = kDefaultMaxFileBytes;  // the file's size past which it is moved to <file>.1
  // From the settings "analytics_file", "version", "product_name", "analytics_file_max_kib" and
  // MatomoConfig::fromSettings.
  static TrackerConfig fromSettings();
};

class Tracker {
 public:
  Tracker();  // configured from the settings
  // The server's posts go on `http` (the engine's client unless given).
  explicit Tracker(TrackerConfig config, Http* http = nullptr);
  ~Tracker();
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  void logScreen(std::string_view name);
  void logEvent(std::string_view category, std::string_view action, std::string_view label, int64_t value);

  const std::string& version() const { return config_.version; }
  const std::string& productName() const { return config_.productName; }
  const std::string& file() const { return config_.file; }
  int droppedHits() const { return dropped_; }

  // Moves the server's hits along without waiting; call once per frame. `now`: seconds on a steady clock.
  void poll(double now);
  double untilWork(double now) const;  // see MatomoSender::untilWork; kNoWake without a server
  const MatomoSender* server() const { return server_.get(); }  // null without a server

  // The file holds more than seven eighths of its limit, by this process's last look.
  bool fileNearItsLimit() const { return fileBytes_ > config_.maxFileBytes - config_.maxFileBytes / 8; }
  void moveFileAside();

 private:
  void append(const std::string& line);
  void rotateBefore(size_t incoming);


  TrackerConfig config_;
  std::unique_ptr<MatomoSender> server_;
  std::string lastScreen_;  // events are placed on the screen shown when they happen
  bool failing_ = false;  // the last write failed and was logged
  bool rotationFailing_ = false;  // the last move to <file>.1 failed and was logged
  int dropped_ = 0;
  uint64_t fileBytes_ = 0;  // the file's size after this process's last hit
};

}  // namespace eng::analytics
