// The analytics server's queue on a real store file, full at its cap of 1000 hits (a long time offline): the
// frame CPU of one hit queued (the analytics file written too), of a batch of 50 taken off after delivery, of
// the post of a batch going out, and of the queue read at start-up. Target: each under 1 ms of CPU. The
// counters give the dearest single call and how many passed 1 ms: the kernel's work for the store's fsync and
// checkpoints, counted in the thread's CPU time, is most of it. Also, without a server, one hit written to a
// file that is moved aside every few hits, against one never moved: moving it is a rename, a few microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/analytics/hit_queue.h"
#include "engine/analytics/matomo_sender.h"
#include "engine/analytics/tracker.h"
#include "engine/http.h"
#include "engine/prefs.h"

namespace {

using namespace eng::analytics;

constexpr size_t kCap = 1000;

// A store file of its own, installed as the game's store while the benchmark runs.
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bm-analytics-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    auto store = std::make_unique<eng::Prefs>();
    ok_ = store->open(folder_ + "/prefs.db");
    eng::installPrefs(std::move(store));
  }
  ~StoreFolder() {
    eng::installPrefs(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ok() const { return ok_; }
  std::string file(const char* name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
  bool ok_ = false;
};

// This thread's CPU time, the kernel's work for it included (a store write's fsync), in microseconds.
double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

Hit levelEvent(int i) {
  return {Hit::Kind::Event, "1.0_Desk_PlayScene-Arcade_Level 1234", "1.0_LEVEL-COMPLETE",
          "Desk_Arcade_Win_" + std::to_string(i), "", 0, 1'714'564'800 + i};
}

MatomoConfig offlineServer() {
  MatomoConfig config;
  config.endpoint = "http://127.0.0.1:9/matomo.php";  // the discard port: nothing answers
  config.siteId = 1;
  config.pageUrlBase = "https://com.tallowind.brightmoor/";
  config.queueCap = kCap;
  return config;
}

void fill(size_t count) {
  HitQueue queue(kCap);
  for (size_t i = queue.size(); i < count; ++i) queue.push(levelEvent(int(i)));
}

// Argument 1: the game stands still between two hits, and then folds the store's log when it has grown
// long and moves the analytics file aside when it is near its limit, as the game does; 0: hits back to back
// with no still moment, so that the hit whose write takes the log to its most folds it, and the hit that
// would take the file past its limit moves it. Besides the dearest hit and the hits past 1 ms, how many of
// those moved the file aside (freeing the older 1 MiB file is kernel work in the thread), and how many
// folds fell inside a hit.
void BM_QueueOneHitAtTheCap(benchmark::State& state) {
  StoreFolder folder;
  if (!folder.ok()) state.SkipWithError("could not open a store file");
  const bool stillBetweenHits = state.range(0) != 0;
  fill(kCap);
  TrackerConfig config{folder.file("analytics.jsonl"), "1.0", "Brightmoor", offlineServer()};
  Tracker tracker(config);
  const int foldsBefore = eng::prefs().logFoldsInWrites();
  int i = 0, stillFolds = 0;
  double worst = 0, over = 0, overMovingTheFile = 0;
  std::error_code ec;
  for (auto _ : state) {
    if (stillBetweenHits && (eng::prefs().logWantsFolding() || tracker.fileNearItsLimit())) {
      state.PauseTiming();
      if (eng::prefs().logWantsFolding()) {
        eng::prefs().foldLog();
        ++stillFolds;
      }
      if (tracker.fileNearItsLimit()) tracker.moveFileAside();
      state.ResumeTiming();
    }
    const uintmax_t fileBytes = std::filesystem::file_size(folder.file("analytics.jsonl"), ec);
    double before = threadCpuMicros();
    tracker.logEvent("1.0_LEVEL-COMPLETE", "Desk_Arcade_Win_" + std::to_string(++i), "", 0);
    double spent = threadCpuMicros() - before;
    worst = std::max(worst, spent);
    over += spent > 1000;
    overMovingTheFile += spent > 1000 && std::filesystem::file_size(folder.file("analytics.jsonl"), ec) < fileBytes;
  }
  state.counters["over_1ms"] = over;
  state.counters["over_1ms_moving_the_file"] = overMovingTheFile;
  state.counters["folds_in_hits"] = eng::prefs().logFoldsInWrites() - foldsBefore;
  state.counters["folds_when_still"] = stillFolds;
  state.counters["queued"] = double(tracker.server()->queued());
  state.counters["worst_cpu_us"] = worst;  // the dearest single hit
}
BENCHMARK(BM_QueueOneHitAtTheCap)->ArgName("still_between")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DropADeliveredBatch(benchmark::State& state) {
  StoreFolder folder;
  if (!folder.ok()) state.SkipWithError("could not open a store file");
  fill(kCap);
  HitQueue queue(kCap);
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) queue.push(levelEvent(i));
    uint64_t after = 0;
    queue.oldest(50, after);
    state.ResumeTiming();
    double before = threadCpuMicros();
    queue.dropBefore(after);
    worst = std::max(worst, threadCpuMicros() - before);
  }
  state.counters["worst_cpu_us"] = worst;
}
BENCHMARK(BM_DropADeliveredBatch)->Unit(benchmark::kMicrosecond);

void BM_PostABatchOf50(benchmark::State& state) {
  StoreFolder folder;
  if (!folder.ok()) state.SkipWithError("could not open a store file");
  fill(kCap);
  eng::Http http;
  for (auto _ : state) {
    state.PauseTiming();
    auto sender = std::make_unique<MatomoSender>(offlineServer(), http);
    state.ResumeTiming();
    sender->poll(0);  // builds the bulk body and hands the post to the HTTP client
    state.PauseTiming();
    sender.reset();
    http.poll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PostABatchOf50)->Unit(benchmark::kMicrosecond);

void BM_ReadTheQueueAtStart(benchmark::State& state) {
  StoreFolder folder;
  if (!folder.ok()) state.SkipWithError("could not open a store file");
  fill(kCap);
  for (auto _ : state) {
    HitQueue queue(kCap);
    benchmark::DoNotOptimize(queue.size());
  }
}
BENCHMARK(BM_ReadTheQueueAtStart)->Unit(benchmark::kMicrosecond);

// Limit 4 KiB: about one hit in 40 moves the file to .1, replacing the older one; 1 MiB, the game's: one in
// about 7,600, and the older file it replaces is 1 MiB to free; 1 GiB: none does.
void BM_FileHitWithRotation(benchmark::State& state) {
  StoreFolder folder;
  if (!folder.ok()) state.SkipWithError("could not open a store file");
  Tracker tracker({folder.file("analytics.jsonl"), "1.0", "Brightmoor", {}, uint64_t(state.range(0))});
  int i = 0;
  double worst = 0;
  for (auto _ : state) {
    double before = threadCpuMicros();
    tracker.logEvent("1.0_LEVEL-COMPLETE", "Desk_Arcade_Win_" + std::to_string(++i), "", 0);
    worst = std::max(worst, threadCpuMicros() - before);
  }
  state.counters["worst_cpu_us"] = worst;
}
BENCHMARK(BM_FileHitWithRotation)->Arg(4096)->Arg(1 << 20)->Arg(1 << 30)->Unit(benchmark::kMicrosecond);

}  // namespace
