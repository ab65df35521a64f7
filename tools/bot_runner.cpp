// Plays Arcade levels with the autoplay bot, many games at once, and sums up how they went per world
// (and per band of levels with --band N).
//
//   bot_runner [--from N] [--to N] [--levels N,N,...] [--seeds K] [--jobs J] [--binary PATH] [--sample N]
//              [--seconds S] [--band N] [--results FILE] [--min-win-percent P] [--require-results 1]
//              [--set KEY=VALUE]...
//
// Every game is its own process: brightmoor --headless --autoplay --level N --seed S with a fresh
// preference store and a report file in a temporary folder. A game still playing when its --seconds are up
// is "unfinished" and not won. The exit status is 1 when a game crashed or broke a board invariant, when a
// game was unfinished and --require-results is given, or when the wins fell below --min-win-percent.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/device.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLevelsPerWorld = 500;
constexpr int kLevelCount = 2500;
constexpr auto kGameWallLimit = std::chrono::minutes(10);  // a game that runs longer has hung

struct Options {
  int from = 1;
  int to = kLevelCount;
  std::vector<int> levels;  // when given, these instead of --from ... --to
  int seeds = 3;
  int jobs = 0;  // 0: one per CPU this process may run on
  int sample = 0;
  int seconds = 900;  // TIME jewels top the clock up: a slow player's game can run far past 270 s
  int band = 0;  // levels per band of the extra table; 0: none
  double minWinPercent = -1;
  bool requireResults = false;  // a game still playing when its time is up counts as gone wrong
  std::string binary;
  std::string results;
  std::vector<std::string> settings;  // KEY=VALUE, handed to every game as --set
};

struct Game {
  int level = 0;
  int seed = 0;
  fs::path dir;
  pid_t pid = 0;
  std::chrono::steady_clock::time_point started;
  // Outcome
  bool reported = false;
  bool crashed = false;
  bool won = false;
  bool atPanel = false;
  bool invariantsOk = false;
  int score = 0;
  double timeLeft = 0;
  double seconds = 0;  // game time the run lasted
  std::string failure;
};

void usage() {
  std::cerr << "usage: bot_runner [--from N] [--to N] [--levels N,N,...] [--seeds K] [--jobs J] [--binary PATH]\n"
               "                  [--sample N] [--seconds S] [--band N] [--results FILE] [--min-win-percent P]\n"
               "                  [--require-results 1] [--set KEY=VALUE]...\n";
}

// "12,57,300": the levels in that order; anything out of range is left out.
std::vector<int> levelList(const std::string& text) {
  std::vector<int> levels;
  for (size_t at = 0; at < text.size();) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    int level = std::atoi(text.substr(at, comma - at).c_str());
    if (level >= 1 && level <= kLevelCount) levels.push_back(level);
    at = comma + 1;
  }
  return levels;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    auto number = [&](int& to) {
      to = std::atoi(argv[++i]);
      return true;
    };
    if (!hasValue) return std::nullopt;
    if (a == "--from") number(o.from);
    else if (a == "--to") number(o.to);
    else if (a == "--seeds") number(o.seeds);
    else if (a == "--jobs") number(o.jobs);
    else if (a == "--sample") number(o.sample);
    else if (a == "--levels") o.levels = levelList(argv[++i]);
    else if (a == "--seconds") number(o.seconds);
    else if (a == "--band") number(o.band);
    else if (a == "--binary") o.binary = argv[++i];
    else if (a == "--results") o.results = argv[++i];
    else if (a == "--set") o.settings.push_back(argv[++i]);
    else if (a == "--min-win-percent") o.minWinPercent = std::atof(argv[++i]);
    else if (a == "--require-results") o.requireResults = std::string(argv[++i]) != "0";
    else return std::nullopt;
  }
  o.from = std::clamp(o.from, 1, kLevelCount);
  o.to = std::clamp(o.to, o.from, kLevelCount);
  o.seeds = std::max(1, o.seeds);
  o.band = std::max(0, o.band);
  if (o.jobs <= 0) o.jobs = eng::usableCpuCount();  // under taskset or a container: only the CPUs given
  return o;
}

// The game next to this program's build folder, unless given.
std::string findBinary(const Options& o, const char* argv0) {
  if (!o.binary.empty()) return o.binary;
  std::error_code ec;
  fs::path self = fs::canonical("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0);
  return (self.parent_path().parent_path() / "brightmoor").string();
}

std::vector<int> levelsToPlay(const Options& o) {
  if (!o.levels.empty()) return o.levels;
  std::vector<int> levels;
  int span = o.to - o.from + 1;
  if (o.sample > 0 && o.sample < span) {
    // Evenly spread: the middle of each of `sample` equal stretches.
    for (int i = 0; i < o.sample; ++i) levels.push_back(o.from + int((2LL * i + 1) * span / (2LL * o.sample)));
  } else {
    for (int l = o.from; l <= o.to; ++l) levels.push_back(l);
  }
  return levels;
}

bool launch(Game& g, const std::string& binary, int seconds, const std::vector<std::string>& settings) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "bot_runner.XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return false;
  g.dir = pattern;
  std::vector<std::string> args = {binary,
                                   "--headless",
                                   "--autoplay",
                                   "--level",
                                   std::to_string(g.level),
                                   "--seed",
                                   std::to_string(g.seed),
                                   "--prefs",
                                   (g.dir / "prefs.db").string(),
                                   "--report",
                                   (g.dir / "report.json").string(),
                                   "--seconds",
                                   std::to_string(seconds)};
  // A bot's game is not a player's: no hit goes to an analytics server (unless --set names one), and its
  // data folder (the analytics file) is the game's own temporary one.
  args.push_back("--set");
  args.push_back("analytics_url=");
  for (const std::string& kv : settings) {
    args.push_back("--set");
    args.push_back(kv);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment{"XDG_DATA_HOME=" + g.dir.string()};
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("XDG_DATA_HOME=")) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::string log = (g.dir / "log.txt").string();
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  int rc = posix_spawn(&g.pid, binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  g.started = std::chrono::steady_clock::now();
  return rc == 0;
}

void readReport(Game& g, int status) {
  g.crashed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  std::ifstream in(g.dir / "report.json");
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  if (!r.is_discarded() && r.is_object()) {
    g.reported = true;
    std::string panel = r.value("panel", "none");
    g.atPanel = panel == "win" || panel == "lose";
    g.won = panel == "win";
    g.score = r.value("score", 0);
    g.timeLeft = r.value("timeLeft", 0.0);
    g.seconds = r.value("seconds", 0.0);
    const auto& inv = r.value("invariants", nlohmann::json::object());
    g.invariantsOk = inv.value("ok", false);
    g.failure = inv.value("failure", "");
  }
  std::error_code ec;
  fs::remove_all(g.dir, ec);
}

// Runs every game, at most `jobs` at a time.
void runAll(std::vector<Game>& games, const std::string& binary, const Options& o) {
  std::map<pid_t, Game*> running;
  size_t next = 0;
  size_t done = 0;
  while (done < games.size()) {
    while (running.size() < size_t(o.jobs) && next < games.size()) {
      Game& g = games[next++];
      if (launch(g, binary, o.seconds, o.settings)) {
        running[g.pid] = &g;
      } else {
        g.crashed = true;
        ++done;
      }
    }
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid <= 0) {
      auto now = std::chrono::steady_clock::now();
      for (auto& [p, g] : running)
        if (now - g->started > kGameWallLimit) kill(p, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    readReport(*it->second, status);
    running.erase(it);
    if (++done % 250 == 0) std::cerr << done << " / " << games.size() << " games\n";
  }
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The games of one row of a table: a world, or a band of levels.
struct GroupSummary {
  std::set<int> levels;
  std::set<int> levelsWon;
  int games = 0;
  int wins = 0;
  int unfinished = 0;  // still playing when the run's time was up
  std::vector<double> scores;
  std::vector<double> timesLeft;

  void add(const Game& g) {
    levels.insert(g.level);
    ++games;
    if (g.reported && !g.atPanel) ++unfinished;
    if (!g.won) return;
    ++wins;
    levelsWon.insert(g.level);
    scores.push_back(g.score);
    timesLeft.push_back(g.timeLeft);
  }
};

bool wentWrong(const Game& g, bool requireResults) {
  return g.crashed || !g.reported || !g.invariantsOk || (requireResults && !g.atPanel);
}

void printProblem(const Game& g) {
  std::cout << "level " << g.level << " seed " << g.seed << ":" << (g.crashed ? " crashed" : "")
            << (!g.reported ? " no report" : "") << (g.reported && !g.atPanel ? " no results panel" : "")
            << (g.reported && !g.invariantsOk ? " board invariant: " + g.failure : "") << "\n";
}

// One row per group, named by `label`, then the sum of all rows.
template <class Label>
void printTable(const char* heading, const std::map<int, GroupSummary>& groups, Label label) {
  std::printf("%-10s %7s %7s %6s %6s %9s %10s %12s %16s\n", heading, "levels", "won", "games", "wins", "win rate",
              "unfinished", "median score", "median time left");
  GroupSummary all;
  for (const auto& [key, group] : groups) {
    all.games += group.games;
    all.wins += group.wins;
    all.unfinished += group.unfinished;
    all.levels.insert(group.levels.begin(), group.levels.end());
    all.levelsWon.insert(group.levelsWon.begin(), group.levelsWon.end());
    std::printf("%-10s %7zu %7zu %6d %6d %8.1f%% %10d %12.0f %16.1f\n", label(key).c_str(), group.levels.size(),
                group.levelsWon.size(), group.games, group.wins, 100.0 * group.wins / std::max(1, group.games),
                group.unfinished, median(group.scores), median(group.timesLeft));
  }
  std::printf("%-10s %7zu %7zu %6d %6d %8.1f%% %10d\n", "all", all.levels.size(), all.levelsWon.size(), all.games,
              all.wins, 100.0 * all.wins / std::max(1, all.games), all.unfinished);
}

// Prints the table by world (and by band of `band` levels when above 0); returns the number of games that
// went wrong.
int summarize(const std::vector<Game>& games, bool requireResults, int band) {
  std::map<int, GroupSummary> worlds;
  std::map<int, GroupSummary> bands;
  std::map<int, bool> wonLevel;
  int wrong = 0;
  for (const Game& g : games) {
    worlds[(g.level - 1) / kLevelsPerWorld + 1].add(g);
    if (band > 0) bands[(g.level - 1) / band].add(g);
    wonLevel[g.level] = wonLevel[g.level] || g.won;
    if (wentWrong(g, requireResults)) {
      ++wrong;
      printProblem(g);
    }
  }
  if (band > 0) {
    printTable("levels", bands, [band](int index) {
      return std::to_string(index * band + 1) + "-" + std::to_string(std::min(kLevelCount, (index + 1) * band));
    });
    std::cout << "\n";
  }
  printTable("world", worlds, [](int world) { return std::to_string(world); });
  std::vector<int> never;
  for (const auto& [level, won] : wonLevel)
    if (!won) never.push_back(level);
  std::cout << "levels never won (" << never.size() << "):";
  for (int l : never) std::cout << " " << l;
  std::cout << "\n";
  return wrong;
}

void writeResults(const std::vector<Game>& games, const std::string& path) {
  nlohmann::json all = nlohmann::json::array();
  for (const Game& g : games)
    all.push_back({{"level", g.level}, {"seed", g.seed}, {"won", g.won}, {"panel", g.atPanel}, {"score", g.score},
                   {"timeLeft", g.timeLeft}, {"seconds", g.seconds}, {"invariantsOk", g.invariantsOk}, {"crashed", g.crashed}});
  std::ofstream(path) << all.dump(1) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> o = parse(argc, argv);
  if (!o) {
    usage();
    return 2;
  }
  std::string binary = findBinary(*o, argv[0]);
  if (access(binary.c_str(), X_OK) != 0) {
    std::cerr << "bot_runner: no game program at " << binary << " (use --binary)\n";
    return 2;
  }
  std::vector<Game> games;
  for (int level : levelsToPlay(*o))
    for (int seed = 1; seed <= o->seeds; ++seed) games.push_back({.level = level, .seed = seed});
  auto t0 = std::chrono::steady_clock::now();
  runAll(games, binary, *o);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  int wrong = summarize(games, o->requireResults, o->band);
  std::printf("%zu games in %.1f s on %d jobs\n", games.size(), wall, o->jobs);
  if (!o->results.empty()) writeResults(games, o->results);
  int wins = int(std::count_if(games.begin(), games.end(), [](const Game& g) { return g.won; }));
  bool enoughWins = o->minWinPercent < 0 || 100.0 * wins >= o->minWinPercent * double(games.size());
  if (!enoughWins) std::cout << "wins below " << o->minWinPercent << "%\n";
  return wrong == 0 && enoughWins ? 0 : 1;
}
