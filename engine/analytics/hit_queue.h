#pragma once
// Hits waiting for the analytics server, oldest first, kept in the preference store so that they outlive the
// run, and capped in number: past the cap the oldest go, with one log line until the queue has room again.
//
// Every hit gets the next number. The hits are stored in pages of kPageHits lines, page n holding the hits
// numbered n * kPageHits and on, one text value per page ("AnalyticsQueue.<n>"); "AnalyticsQueue" holds the
// number of the oldest hit kept and the page of the newest. A hit queued writes only its page (and, one time in
// kPageHits, that index; at the cap the index too), so the cost of a hit does not grow with the queue; only the
// pages in use are read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/hit.h"

namespace eng::analytics {

class HitQueue {
 public:
  static constexpr const char* kKey = "AnalyticsQueue";
  static constexpr size_t kPageHits = 50;
  static std::string pageKey(uint64_t page);

  // Finds what an earlier run left in the store.
  explicit HitQueue(size_t cap);

  void push(Hit hit);  // stored before it returns
  size_t size() const { return size_t(back_ - front_); }
  bool empty() const { return back_ == front_; }
  size_t cap() const { return cap_; }

  // The oldest hits, up to n of them (lines that could not be read are left out); `after` is set to the
  // number after the last one looked at. Once they are delivered, dropBefore(after) lets them go; hits the cap
  // dropped meanwhile are not counted twice.
  std::vector<Hit> oldest(size_t n, uint64_t& after);
  void dropBefore(uint64_t number);

  int droppedByCap() const { return droppedByCap_; }

 private:
  struct Line {
    std::optional<Hit> hit;  // empty: unreadable
    std::string text;
  };
  using Page = std::vector<Line>;

  void load();
  Page& page(uint64_t number);  // read from the store when first asked for
  void saveIndex();
  void savePage(uint64_t number);
  void advanceFront(uint64_t to);
  void forgetPagesBefore(uint64_t page);

  size_t cap_;
  uint64_t front_ = 0, back_ = 0;  // the numbers of the oldest hit and of the next one
  std::map<uint64_t, Page> pages_;  // the pages read so far and still in use
  int droppedByCap_ = 0;
  bool full_ = false;  // dropping at the cap, already logged
};

}  // namespace eng::analytics
