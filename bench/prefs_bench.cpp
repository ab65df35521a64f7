// Preference store speed on a real file: set of a 25 KB text (target under 2 ms, one fsync included; the
// counters give the dearest single set and how many passed 1 ms of the thread's CPU) and get of it (target
// under 50 us); a frame's writes while another process holds the store's lock (target: a few milliseconds,
// the store's frame wait).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"

namespace {

class StoreFile {
 public:
  StoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bm-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    store_.open(folder_ + "/prefs.db");
  }
  ~StoreFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  eng::Prefs& store() { return store_; }

 private:
  std::string folder_;
  eng::Prefs store_;
};

const std::string kText(25 * 1024, 'q');

// This thread's CPU time, the kernel's work for it included (a write's fsync), in microseconds.
double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void BM_PrefsSetText25K(benchmark::State& state) {
  StoreFile file;
  if (!file.store().persistent()) state.SkipWithError("could not open a store file");
  double worst = 0, over = 0;
  for (auto _ : state) {
    double before = threadCpuMicros();
    file.store().setString("progress", kText);
    double spent = threadCpuMicros() - before;
    worst = std::max(worst, spent);
    over += spent > 1000;
  }
  state.counters["over_1ms"] = over;
  state.counters["worst_cpu_us"] = worst;
}
BENCHMARK(BM_PrefsSetText25K)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetText25K(benchmark::State& state) {
  StoreFile file;
  file.store().setString("progress", kText);
  for (auto _ : state) benchmark::DoNotOptimize(file.store().getString("progress"));
}
BENCHMARK(BM_PrefsGetText25K)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  StoreFile file;
  file.store().setInt("level", 42);
  for (auto _ : state) benchmark::DoNotOptimize(file.store().getInt("level"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// One frame of play against a locked store: the kept writes tried once, and the frame's own writes kept.
void BM_PrefsFrameWhileLocked(benchmark::State& state) {
  StoreFile file;
  file.store().setString("progress", kText);
  sqlite3* other = nullptr;
  sqlite3_open(file.store().path().c_str(), &other);
  if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    state.SkipWithError("could not hold the lock");
  eng::Log::setPrintLevel(eng::LogLevel::Error);  // the store says once that it keeps the writes
  int i = 0;
  for (auto _ : state) {
    file.store().writePending();
    file.store().setString("progress", kText);
    file.store().setInt("level", ++i);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  eng::Log::setPrintLevel(eng::LogLevel::Info);
}
BENCHMARK(BM_PrefsFrameWhileLocked)->Unit(benchmark::kMillisecond);

}  // namespace
