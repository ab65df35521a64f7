/*
 * Writes each screen view and event as a JSON line to a local file and, when a server is
 * configured, also hands it to a MatomoSender. The two paths are independent: a failed file write
 * does not keep a hit from the server. Logging only queues a hit for the server, so poll() must
 * keep being called for posts to go out, and untilWork() tells the caller when that is next due.
 */
#include "engine/analytics/tracker.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/analytics/matomo_sender.h"
#include "engine/format.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/routine.h"

namespace eng::analytics {
namespace {

using Json = nlohmann::json;

// ISO 8601 in UTC with milliseconds: 2024-05-01T12:00:00.123Z.
std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds, so the two parts of the stamp belong to one
  // moment.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  return eng::format("{}.{:03d}Z", stamp, int(millis));
}

// Text that is not valid UTF-8 is written with replacement characters rather than refused.
std::string line(const Json& hit) { return hit.dump(-1, ' ', false, Json::error_handler_t::replace); }

int64_t unixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TrackerConfig TrackerConfig::fromSettings() {
  const Settings& s = settings();
  TrackerConfig config{s.string("analytics_file"), s.string("version", "1.0"), s.string("product_name"),
                       MatomoConfig::fromSettings()};
  int kib = s.integer("analytics_file_max_kib", int(kDefaultMaxFileBytes / 1024));
  // Widened before the multiplication, so a large setting cannot overflow int.
  if (kib >= 1) config.maxFileBytes = uint64_t(kib) * 1024;
  else Log::warning("Setting \"analytics_file_max_kib\" must be 1 or more; using the default");
  return config;
}

Tracker::Tracker() : Tracker(TrackerConfig::fromSettings()) {}

Tracker::Tracker(TrackerConfig config, Http* http) : config_(std::move(config)) {
  if (config_.file.empty()) config_.file = (std::filesystem::path(defaultDataDir()) / "analytics.jsonl").string();
  // The sender keeps a reference to the client, so an Http passed in must outlive this tracker.
  if (config_.matomo.enabled()) server_ = std::make_unique<MatomoSender>(config_.matomo, http ? *http : eng::http());
}

Tracker::~Tracker() = default;

void Tracker::logScreen(std::string_view name) {
  append(line({{"type", "screen"}, {"name", name}, {"time", utcNow()}}));
  // Kept for the events that follow, which report to the server the screen they happened on. An
  // event before the first screen carries an empty one.
  lastScreen_ = name;
  if (server_) server_->add({Hit::Kind::Screen, std::string(name), {}, {}, {}, 0, unixSeconds()});
}

void Tracker::logEvent(std::string_view category, std::string_view action, std::string_view label, int64_t value) {
  append(line({{"type", "event"},
               {"category", category},
               {"action", action},
               {"label", label},
               {"value", value},
               {"time", utcNow()}}));
  if (server_)
    server_->add({Hit::Kind::Event, lastScreen_, std::string(category), std::string(action), std::string(label), value,
                  unixSeconds()});
}

void Tracker::poll(double now) {
  if (server_) server_->poll(now);
}

double Tracker::untilWork(double now) const { return server_ ? server_->untilWork(now) : kNoWake; }

void Tracker::append(const std::string& text) {
  std::filesystem::path path(config_.file);
  std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  // Comes before the open: a stream opened earlier would follow the renamed file and write into
  // the old one. The extra byte is the line break.
  rotateBefore(text.size() + 1);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << text << '\n' << std::flush;
  // Tested again after the flush, because a full disk may only show up once the buffered text is
  // written out.
  if (out) {
    fileBytes_ += text.size() + 1;
    failing_ = false;
    return;
  }
  ++dropped_;
  // One log line per run of failures; a successful write clears failing_ and arms it again.
  if (!failing_) Log::error(eng::format("Analytics: cannot write {}; hits are dropped until it can", config_.file));
  failing_ = true;
}

// A stat per hit and, once per limit's worth of hits, a rename: no copying, nothing read.
void Tracker::rotateBefore(size_t incoming) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(config_.file, ec);
  fileBytes_ = ec ? 0 : size;
  // With a limit of 1024 bytes, a file of 1000 and a line of 30 make 1030, so the file is moved
  // first. An empty file is never moved, so a line longer than the limit is still written.
  if (ec || size == 0 || size + incoming <= config_.maxFileBytes) return;  // missing, empty or room left
  moveFileAside();
}

void Tracker::moveFileAside() {
  std::error_code ec;
  std::string older = config_.file + ".1";
  // Replaces an earlier ".1" file, so just one older file is kept and the two together stay near
  // twice the limit.
  std::filesystem::rename(config_.file, older, ec);
  fileBytes_ = 0;  // moved, or nothing more to try before the next hit
  if (!ec || ec == std::errc::no_such_file_or_directory) {  // gone: another copy of the game moved it first
    rotationFailing_ = false;
    return;
  }
  if (!rotationFailing_)
    Log::error(eng::format("Analytics: cannot move {} to {} ({}); hits go on into the full file", config_.file, older,
                           ec.message()));
  // The hit is still appended after a failed move, and the next one that does not fit tries the
  // move again without another log line.
  rotationFailing_ = true;
}

}  // namespace eng::analytics
