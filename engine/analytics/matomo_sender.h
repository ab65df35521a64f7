#pragma once
// Sends queued hits to a Matomo server in bulk posts on the engine's HTTP client, one post at a time, from
// poll() on the main thread: it never waits. A post the server did not take (no connection, a time-out, an
// error status, an answer that is not the tracker's) leaves its hits at the head of the queue and the next try
// waits 5 s, then twice as long after each failure, up to 5 minutes.
#include <cstdint>
#include <random>
#include <string>

#include "engine/analytics/hit_queue.h"
#include "engine/analytics/matomo.h"
#include "engine/http.h"

namespace eng::analytics {

class MatomoSender {
 public:
  static constexpr double kFirstRetrySeconds = 5;
  static constexpr double kLastRetrySeconds = 300;
  static constexpr const char* kVisitorKey = "AnalyticsVisitorId";

  MatomoSender(MatomoConfig config, Http& http);

  void add(Hit hit);  // stored in the queue before it returns
  // `now`: seconds on any steady clock (the frame loop's unscaled time).
  void poll(double now);
  // Seconds from `now` until poll has work: while a post is out, none until its answer has come (0 where
  // nothing wakes the frame loop for it: see frameLoopWakes); the next try while hits wait; kNoWake with an
  // empty queue.
  double untilWork(double now) const;

  size_t queued() const { return queue_.size(); }
  int droppedByCap() const { return queue_.droppedByCap(); }
  bool sending() const { return request_.valid(); }
  int failures() const { return failures_; }  // in a row, since the server last took a post
  double nextTry() const { return nextTry_; }
  const std::string& visitorId() const { return visitorId_; }

 private:
  void send();
  void settle(double now);
  double retryDelay();

  MatomoConfig config_;
  Http& http_;
  HitQueue queue_;
  std::string visitorId_;
  HttpRequest request_;
  uint64_t sentBefore_ = 0;  // the queue number after the last hit of the post in flight
  size_t sentCount_ = 0;
  int failures_ = 0;
  double nextTry_ = 0;
  std::minstd_rand jitter_;
};

}  // namespace eng::analytics
