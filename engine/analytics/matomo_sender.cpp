#include "engine/analytics/matomo_sender.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "engine/frame_wake.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"

namespace eng::analytics {
namespace {

int64_t unixNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool isVisitorId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Matomo's visitor id: 16 hex digits, made once and kept, so one player's runs read as one visitor. Drawn
// from the system, not from the game's seeded generator, whose sequence the game's own draws rely on.
std::string visitorIdFromStore() {
  std::string id = prefs().getString(MatomoSender::kVisitorKey);
  if (isVisitorId(id)) return id;
  std::random_device system;
  uint64_t bits = (uint64_t(system()) << 32) ^ system();
  id = eng::format("{:016x}", bits);
  prefs().setString(MatomoSender::kVisitorKey, id);
  return id;
}

}  // namespace

MatomoSender::MatomoSender(MatomoConfig config, Http& http)
    : config_(std::move(config)),
      http_(http),
      queue_(config_.queueCap),
      visitorId_(visitorIdFromStore()),
      jitter_(std::random_device{}()) {}

void MatomoSender::add(Hit hit) { queue_.push(std::move(hit)); }

void MatomoSender::poll(double now) {
  if (request_.valid()) {
    if (!request_.done()) return;
    settle(now);
  }
  if (!queue_.empty() && now >= nextTry_) send();
}

double MatomoSender::untilWork(double now) const {
  // The answer wakes the frame loop itself (Http's socket watch); where nothing can, every frame looks.
  if (request_.valid()) return request_.done() || !frameLoopWakes() ? 0 : kNoWake;
  if (queue_.empty()) return kNoWake;
  return std::max(nextTry_ - now, 0.0);
}

void MatomoSender::send() {
  int64_t now = unixNow();
  std::vector<Hit> hits = queue_.oldest(std::max<size_t>(config_.batchSize, 1), sentBefore_);
  if (hits.empty()) {  // only unreadable lines: nothing to send for them
    queue_.dropBefore(sentBefore_);
    return;
  }
  nlohmann::json requests = nlohmann::json::array();
  for (const Hit& hit : hits) requests.push_back(trackingQuery(hit, config_, visitorId_, now));
  nlohmann::json body{{"requests", std::move(requests)}};
  if (!config_.token.empty()) body["token_auth"] = config_.token;
  sentCount_ = hits.size();
  request_ = http_.post(config_.endpoint, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json", config_.http);
}

void MatomoSender::settle(double now) {
  BulkAnswer answer = readBulkAnswer(request_.result());
  request_ = {};
  if (answer.taken) {
    if (failures_ > 0)
      Log::info(eng::format("Analytics: the server takes hits again; failed tries before: {}", failures_));
    if (answer.invalid > 0)
      Log::warning(eng::format("Analytics: the server refused {} of {} hits", answer.invalid, sentCount_));
    queue_.dropBefore(sentBefore_);
    failures_ = 0;
    nextTry_ = now;
    return;
  }
  double delay = retryDelay();
  if (failures_ == 1)
    Log::warning(eng::format("Analytics: the server did not take the hits ({}); {} wait, next try in {:.0f} s",
                             answer.why, queue_.size(), delay));
  nextTry_ = now + delay;
}

// 5 s, 10 s, 20 s ... up to 5 minutes, each stretched by up to a quarter at random so that many players
// coming back online do not all knock at once.
double MatomoSender::retryDelay() {
  ++failures_;
  double base = kFirstRetrySeconds * std::pow(2.0, std::min(failures_ - 1, 20));
  std::uniform_real_distribution<double> stretch(1.0, 1.25);
  return std::min(kLastRetrySeconds, base * stretch(jitter_));
}

}  // namespace eng::analytics
