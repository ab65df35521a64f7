// The whole game in its window, measured from outside as a player's machine would see it: how soon the first
// frame shows, the memory and CPU of still screens (the home screen, a level), and the CPU of each frame
// drawn while the bot plays, beside a bare SDL loop (bare_sdl_loop.cpp) on the same display. Needs an X
// display (scripts/bench.sh starts a virtual one when there is none); each run has a fresh preference store,
// as on a first start.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/services_engine/local_http_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Game {
  pid_t pid = -1;
  fs::path dir;  // the preference store and the log
};

fs::path runFolder() { return fs::temp_directory_path() / ("bm_window_bench_" + std::to_string(getpid())); }

// `binary` with `args`, its log (stderr) in a fresh run folder.
// `binary` with `args`, its output thrown away and its stderr where `stderrTo` sends it; -1 when it cannot.
pid_t spawn(const char* binary, std::vector<std::string> args,
            const std::function<void(posix_spawn_file_actions_t&)>& stderrTo) {
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  stderrTo(files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, binary, &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

Game startProgram(const char* binary, std::vector<std::string> args) {
  Game game;
  game.dir = runFolder();
  fs::remove_all(game.dir);
  fs::create_directories(game.dir);
  const fs::path log = game.dir / "log.txt";
  game.pid = spawn(binary, std::move(args), [&](posix_spawn_file_actions_t& files) {
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  });
  return game;
}

Game startGame(std::vector<std::string> args) {
  args.insert(args.begin(), {"--prefs", (runFolder() / "prefs.db").string()});
  return startProgram(BM_GAME_BINARY, std::move(args));
}

std::string readLog(const Game& game) {
  std::ifstream log(game.dir / "log.txt");
  return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
}

// Resident kilobytes now and at most, from the kernel's account of the process.
void readMemory(pid_t pid, double& rssKb, double& peakKb) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    double kb = 0;
    fields >> key >> kb;
    if (key == "VmRSS:") rssKb = kb;
    if (key == "VmHWM:") peakKb = kb;
  }
}

// CPU seconds (user and system) the process's threads have run, to the nanosecond, from the scheduler's
// account of each: the clock ticks of /proc/PID/stat are too coarse for a still screen.
double cpuSeconds(pid_t pid) {
  std::error_code ec;
  double ns = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ran = 0;
    if (in >> ran) ns += ran;
  }
  return ns / 1e9;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

void stop(Game& game) {
  if (game.pid > 0) {
    kill(game.pid, SIGTERM);
    waitpid(game.pid, nullptr, 0);
  }
  fs::remove_all(game.dir);
}

bool haveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no X display: run under xvfb-run (scripts/bench.sh does)");
  return false;
}

// Wall milliseconds from spawning `binary` to "First frame shown" on its stderr, read as it comes (-1 when
// it never says so); the run then goes to its end, its peak resident memory in `peakKb`.
double msToFirstFrame(const char* binary, std::vector<std::string> args, double& peakKb) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const auto began = std::chrono::steady_clock::now();
  const pid_t pid = spawn(binary, std::move(args), [&](posix_spawn_file_actions_t& files) {
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  });
  const bool spawned = pid > 0;
  close(pipeEnds[1]);
  double ms = -1;
  std::string said;
  char chunk[4096];
  for (ssize_t n; spawned && (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    said.append(chunk, size_t(n));
    if (ms < 0 && said.find("First frame shown") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  }
  close(pipeEnds[0]);
  rusage usage{};
  if (spawned) wait4(pid, nullptr, 0, &usage);
  peakKb = std::max(peakKb, double(usage.ru_maxrss));
  return ms;
}

// Process start to the first frame on the screen, the game's (one frame) and the bare loop's in turns:
// medians and their ratio. Argument 1: a first start, each run with a fresh preference store; 0: a later
// start, on the store the first run left.
void BM_StartToFirstFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const bool firstStart = state.range(0) != 0;
  std::vector<double> game, bare;
  double gamePeakKb = 0, barePeakKb = 0;
  fs::remove_all(runFolder());
  for (auto _ : state) {
    bare.push_back(msToFirstFrame(BM_BARE_LOOP_BINARY, {"--frames", "1"}, barePeakKb));
    if (firstStart) fs::remove_all(runFolder());
    fs::create_directories(runFolder());
    game.push_back(msToFirstFrame(BM_GAME_BINARY, {"--prefs", (runFolder() / "prefs.db").string(), "--frames", "1"},
                                  gamePeakKb));
  }
  fs::remove_all(runFolder());
  if (!firstStart && !game.empty()) game.erase(game.begin());  // that one was a first start
  double g = median(game), b = median(bare);
  if (g <= 0 || b <= 0) state.SkipWithError("a run never said its first frame was shown");
  state.counters["game_first_frame_ms"] = g;
  state.counters["bare_loop_first_frame_ms"] = b;
  state.counters["ratio"] = b > 0 ? g / b : 0;
  state.counters["max_rss_MB"] = gamePeakKb / 1024;
  state.counters["bare_loop_max_rss_MB"] = barePeakKb / 1024;
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("first_start")->Arg(1)->Arg(0)->Iterations(9)->Unit(benchmark::kMillisecond);

// A screen left alone: `settle` seconds after start, then `still` seconds of it standing still: resident
// memory, its peak so far, and the share of one core used.
void measureStillScreen(benchmark::State& state, std::vector<std::string> args, int settle, int still = 20) {
  if (!haveDisplay(state)) return;
  double rssKb = 0, peakKb = 0, cpuShare = 0;
  for (auto _ : state) {
    Game game = startGame(args);
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const double cpuBefore = cpuSeconds(game.pid);
    std::this_thread::sleep_for(std::chrono::seconds(still));
    cpuShare = (cpuSeconds(game.pid) - cpuBefore) / still;
    readMemory(game.pid, rssKb, peakKb);
    const bool stayed = running(game.pid);
    if (!stayed) game.pid = -1;  // already gone, and reaped
    stop(game);
    if (!stayed) state.SkipWithError("the game ended before the measure was over: see its script");
  }
  state.counters["rss_MB"] = rssKb / 1024;
  state.counters["peak_MB"] = peakKb / 1024;
  state.counters["cpu_percent"] = cpuShare * 100;
}

// A script for a run that reaches its screen as a player would (the script taps, then nobody touches it).
std::string scriptFile(const std::string& name, const std::string& text) {
  fs::path file = fs::temp_directory_path() / ("bm_window_bench_" + name + "_" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << text;
  return file.string();
}

// The home screen once the loading sequence is over (the start-up ad is up).
void BM_StillHomeScreen(benchmark::State& state) { measureStillScreen(state, {}, 13); }
BENCHMARK(BM_StillHomeScreen)->Iterations(1)->Unit(benchmark::kSecond);

// The same start with the start-up ad closed as a player would (it shows some 7.6 s in): the home screen a
// player looks at. Pressed too soon, the script fails and the run ends, which the measure reports.
void BM_StillHomeScreenAdClosed(benchmark::State& state) {
  measureStillScreen(state, {"--script", scriptFile("adclosed", "wait 10\npress Close\n")}, 15);
}
BENCHMARK(BM_StillHomeScreenAdClosed)->Iterations(1)->Unit(benchmark::kSecond);

// The home screen while the cross-promotion server accepts and never answers: its version request is pending
// for the whole measure (it gives up after 10 s), with nothing on the screen moving.
void BM_StillHomeScreenWhileServerStalls(benchmark::State& state) {
  LocalHttpServer stalling({{"/GetVersion.php", {"", true}}});
  measureStillScreen(state, {"--skip-splash", "--set", "server_base_url=" + stalling.url("/")}, 2, 7);
}
BENCHMARK(BM_StillHomeScreenWhileServerStalls)->Iterations(1)->Unit(benchmark::kSecond);

// The shell's screens and panels.
void BM_StillInfoScreen(benchmark::State& state) {
  measureStillScreen(state, {"--skip-splash", "--script", scriptFile("info", "wait 1\npress BtnInfo\n")}, 6);
}
BENCHMARK(BM_StillInfoScreen)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StillSettingsPanel(benchmark::State& state) {
  measureStillScreen(state, {"--skip-splash", "--script", scriptFile("settings", "wait 1\npress BtnSettings\n")}, 6);
}
BENCHMARK(BM_StillSettingsPanel)->Iterations(1)->Unit(benchmark::kSecond);

// Time stands still under the information screen's help.
void BM_StillHelpPanel(benchmark::State& state) {
  measureStillScreen(state,
                     {"--skip-splash", "--script", scriptFile("help", "wait 1\npress BtnInfo\nwait 1\npress BtnHelp\n")}, 6);
}
BENCHMARK(BM_StillHelpPanel)->Iterations(1)->Unit(benchmark::kSecond);

// The first level, opened directly, its first help page closed, nobody touching it: only its clock moves.
void BM_StillLevel(benchmark::State& state) {
  measureStillScreen(state, {"--level", "1", "--script", scriptFile("level", "wait 4\npress BtnClose\n")}, 10);
}
BENCHMARK(BM_StillLevel)->Iterations(1)->Unit(benchmark::kSecond);

// A world map on a first visit once the marker has found level 1 and its pop-up is closed: nobody touches it,
// the marker hops now and then.
void BM_StillMap(benchmark::State& state) {
  measureStillScreen(state, {"--skip-splash", "--script", scriptFile("map", "wait 1\npress BtnMap\nwait 6\npress BtnClose\n")},
                     9);
}
BENCHMARK(BM_StillMap)->Iterations(1)->Unit(benchmark::kSecond);

// The same map opened at start, as BM_StillLevel opens its level: the two scenes' memory side by side, with
// nothing of the home screen kept from before.
void BM_StillMapOpenedAtStart(benchmark::State& state) {
  measureStillScreen(state, {"--scene", "MapScene", "--script", scriptFile("mapstart", "wait 6\npress BtnClose\n")}, 9);
}
BENCHMARK(BM_StillMapOpenedAtStart)->Iterations(1)->Unit(benchmark::kSecond);

// CPU seconds (user and system, every thread) and frames drawn of one whole run that ends by itself.
struct RunCost {
  double cpu = 0;
  double frames = 0;
};

RunCost runToEnd(Game game) {
  int status = 0;
  rusage usage{};
  wait4(game.pid, &status, 0, &usage);
  game.pid = -1;
  RunCost cost;
  cost.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::string text = readLog(game);
  std::smatch drawn;
  if (std::regex_search(text, drawn, std::regex("(\\d+) frames drawn"))) cost.frames = std::stod(drawn[1]);
  stop(game);
  return cost;
}

// CPU milliseconds per frame drawn in the steady part of a run: a short and a long run of the same start,
// the difference of their costs, so the start-up is left out.
double msPerFrame(const std::function<Game(double)>& start, double shortRun = 3, double longRun = 13) {
  RunCost a = runToEnd(start(shortRun)), b = runToEnd(start(longRun));
  double frames = b.frames - a.frames;
  return frames > 0 ? 1000 * (b.cpu - a.cpu) / frames : 0;
}

// The bot playing level 700 in the window (the board moving nearly all the time) and the bare SDL loop, in
// turns: the CPU of one frame drawn of each, and their ratio. Medians of the iterations.
void BM_AnimatedFrameCost(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  std::vector<double> game, bare;
  for (auto _ : state) {
    bare.push_back(msPerFrame([](double seconds) {
      return startProgram(BM_BARE_LOOP_BINARY, {"--seconds", std::to_string(seconds)});
    }));
    game.push_back(msPerFrame([](double seconds) {
      return startGame({"--autoplay", "--level", "700", "--seed", "7", "--seconds", std::to_string(seconds)});
    }));
  }
  double g = median(game), b = median(bare);
  state.counters["game_ms_per_frame"] = g;
  state.counters["bare_loop_ms_per_frame"] = b;
  state.counters["ratio"] = b > 0 ? g / b : 0;
}
BENCHMARK(BM_AnimatedFrameCost)->Iterations(5)->Unit(benchmark::kSecond);

// A world map scrolled over and over in the window (Page Up, then Page Down, a page every fifth of a second,
// each a glide of its own), from 8 s on: the CPU of one frame drawn, a median of the iterations.
void BM_ScrollingMapFrameCost(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  std::string script = "wait 1\npress BtnMap\nwait 6\npress BtnClose\nwait 1\n";
  for (int round = 0; round < 3; ++round)
    for (const char* key : {"PageUp", "PageDown"})
      for (int i = 0; i < 16; ++i) script += std::string("key ") + key + "\nwait 0.2\n";
  std::string file = scriptFile("scroll", script);
  std::vector<double> costs;
  for (auto _ : state)
    costs.push_back(msPerFrame(
        [&file](double seconds) { return startGame({"--skip-splash", "--script", file, "--seconds", std::to_string(seconds)}); },
        9, 19));
  state.counters["ms_per_frame"] = median(costs);
}
BENCHMARK(BM_ScrollingMapFrameCost)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
