#include "engine/analytics/hit_queue.h"

#include <algorithm>
#include <charconv>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace eng::analytics {
namespace {

uint64_t pageOf(uint64_t number) { return number / HitQueue::kPageHits; }
uint64_t firstOfPage(uint64_t page) { return page * HitQueue::kPageHits; }

// "<front> <last page>"; false when it is not two numbers with the front not past the last page.
bool readIndex(const std::string& text, uint64_t& front, uint64_t& lastPage) {
  const char* end = text.data() + text.size();
  auto first = std::from_chars(text.data(), end, front);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') return false;
  auto second = std::from_chars(first.ptr + 1, end, lastPage);
  return second.ec == std::errc() && second.ptr == end && pageOf(front) <= lastPage;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string HitQueue::pageKey(uint64_t page) { return eng::format("{}.{}", kKey, page); }

HitQueue::HitQueue(size_t cap) : cap_(std::max<size_t>(cap, 1)) { load(); }

void HitQueue::load() {
  Prefs::Group writes(prefs());  // what the tidying and the cap change, in one transaction
  std::string index = prefs().getString(kKey);
  uint64_t lastPage = 0;
  if (index.empty()) return;
  if (!readIndex(index, front_, lastPage)) {
    Log::warning("Analytics: the queue of hits for the server is unreadable; it starts empty");
    front_ = back_ = 0;
    saveIndex();
    return;
  }
  back_ = std::max(front_, firstOfPage(lastPage) + page(lastPage).size());
  // A run stopped between the index and the page deletes can leave the page before the front behind.
  if (pageOf(front_) > 0 && prefs().has(pageKey(pageOf(front_) - 1))) prefs().deleteKey(pageKey(pageOf(front_) - 1));
  if (size() > cap_) {
    Log::warning(eng::format("Analytics: {} queued hits are over the cap of {}; the oldest were dropped", size() - cap_,
                             cap_));
    advanceFront(back_ - cap_);
  }
}

HitQueue::Page& HitQueue::page(uint64_t number) {
  auto found = pages_.find(number);
  if (found != pages_.end()) return found->second;
  Page& page = pages_[number];
  int unreadable = 0;
  for (std::string& text : splitLines(prefs().getString(pageKey(number)))) {
    if (page.size() == kPageHits) break;
    std::optional<Hit> hit = fromLine(text);
    // Kept in its place, so that the hits after it keep their numbers; it is never sent.
    if (!hit && firstOfPage(number) + page.size() >= front_) ++unreadable;
    page.push_back({std::move(hit), std::move(text)});
  }
  if (unreadable > 0) Log::warning(eng::format("Analytics: {} unreadable queued hits were dropped", unreadable));
  return page;
}

// The page of the newest hit; for an empty queue, the page the next hit goes to.
void HitQueue::saveIndex() {
  prefs().setString(kKey, eng::format("{} {}", front_, pageOf(empty() ? front_ : back_ - 1)));
}

void HitQueue::savePage(uint64_t number) {
  const Page& lines = page(number);
  std::string text;
  size_t bytes = 0;
  for (const Line& l : lines) bytes += l.text.size() + 1;
  text.reserve(bytes);
  for (const Line& l : lines) {
    text += l.text;
    text += '\n';
  }
  prefs().setString(pageKey(number), text);
}

// The front moves on and is stored, and the pages wholly before it go, in the caller's one transaction (a
// store written by an older run that stopped in between may hold one of them still, which load() deletes).
void HitQueue::advanceFront(uint64_t to) {
  uint64_t oldPage = pageOf(front_);
  front_ = std::min(to, back_);
  saveIndex();
  for (uint64_t p = oldPage; p < pageOf(front_); ++p) {
    prefs().deleteKey(pageKey(p));
    pages_.erase(p);
  }
}

// A hit's page, the index and a page the cap lets go are written in one transaction: one sync to the disk.
void HitQueue::push(Hit hit) {
  Prefs::Group writes(prefs());
  if (size() >= cap_) {
    advanceFront(front_ + 1);
    ++droppedByCap_;
    if (!full_)
      Log::warning(eng::format("Analytics: {} hits are waiting for the server; the oldest are dropped from now on",
                               cap_));
    full_ = true;
  }
  uint64_t number = back_;
  Page& lines = page(pageOf(number));
  lines.resize(size_t(number - firstOfPage(pageOf(number))));  // a line a stopped run left past the end goes
  std::string text = toLine(hit);
  lines.push_back({std::move(hit), std::move(text)});
  ++back_;
  savePage(pageOf(number));
  if (number % kPageHits == 0) saveIndex();  // a new page: the page is stored first
  // Only the first page and the last one are needed from here on.
  for (auto it = pages_.begin(); it != pages_.end();)
    it = it->first != pageOf(front_) && it->first != pageOf(number) ? pages_.erase(it) : std::next(it);
}

std::vector<Hit> HitQueue::oldest(size_t n, uint64_t& after) {
  std::vector<Hit> hits;
  after = std::min(back_, front_ + n);
  for (uint64_t k = front_; k < after; ++k) {
    const Page& lines = page(pageOf(k));
    size_t slot = size_t(k - firstOfPage(pageOf(k)));
    if (slot < lines.size() && lines[slot].hit) hits.push_back(*lines[slot].hit);
  }
  return hits;
}

void HitQueue::dropBefore(uint64_t number) {
  if (number <= front_) return;
  Prefs::Group writes(prefs());  // the index and the delivered pages together
  advanceFront(number);
  if (size() < cap_) full_ = false;
}

}  // namespace eng::analytics
