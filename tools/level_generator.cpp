// Writes and checks the level boards: assets/Maps/1.txt … 2500.txt (Arcade) and classic.txt.
//
//   level_generator <maps dir>                 write every board, then check what was written
//   level_generator --check <maps dir>         re-read every board and test it against the rules
//   level_generator --verify <maps dir>        the boards there are exactly what this program writes, and pass
//   level_generator --fit <maps dir> <results>...  fit kWinModel to bot_runner games played on those boards
//   level_generator --show <maps dir> <n>...   draw boards as text ("classic" is a valid name)
//
// Standard library only, so it also builds alone:
//   g++ -std=c++20 -O2 tools/level_generator.cpp -o /tmp/level_generator
// Same program, same output: every level draws from its own fixed seed.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Difficulty. Every level aims at a share of games won by a player of a person's pace (the
// autoplay bot thinking 2 to 3 s a move, see tools/README.md). kCurve gives that aim in percent at
// levels 1, 101, 201, ... 2401 and at 2500, interpolated in between; kRecipe says what a board with
// that aim asks for, interpolated between its rows:
//   layers     sum of (CellType - 1): jewels that must be destroyed on layered cells
//   topType    highest CellType on the board (2 = one layer)
//   hardTop    most layers on a cell that few lines reach (see lineReach)
//   holes      places without a cell
//   ice, locks effect counts (always on layered cells, see placeEffects)
//   lockTopRow locks only at this row or lower: the cells under a lock start empty
// Of several boards drawn from the recipe, the level keeps the one whose expected share of wins
// (kWinModel) is nearest its aim. Tune here.
// ---------------------------------------------------------------------------------------------
struct Recipe {
  int aim;
  int layers;
  int topType;
  int hardTop;
  int holes;
  int ice;
  int locks;
  int lockTopRow;
};

// clang-format off
constexpr std::array<Recipe, 6> kRecipe{{
    // aim  layers  topType  hardTop  holes  ice  locks  lockTopRow
    {  99,    16,      3,       2,       5,    2,    1,     2},
    {  95,    70,      5,       4,       8,    3,    2,     2},
    {  85,   150,      7,       5,      11,    5,    4,     3},
    {  70,   250,      8,       7,      13,    7,    6,     4},
    {  55,   320,      9,       8,      14,    9,    8,     5},
    {  40,   360,      9,       8,      15,   10,   10,     5},
}};

constexpr int kCurveStep = 100;
// The knot at 1201 sits below the line: with the aim on it, levels 1201-1300 played easier than their
// boards' expected share (80 % won, 74 % aimed) and the levels after them came as an 11-point fall.
constexpr std::array<int, 26> kCurve{{
    //  1   101   201   301   401   501   601   701   801   901
       99,   97,   95,   93,   91,   89,   87,   85,   83,   81,
    // 1001  1101  1201  1301  1401  1501  1601  1701  1801  1901
       79,   77,   70,   72,   71,   69,   67,   65,   63,   61,
    // 2001  2101  2201  2301  2401  2500
       59,   57,   55,   53,   51,   49,
}};
// clang-format on

// The expected share of person-paced wins of a board, as a logit in thousandths: the intercept plus
// a weight per unit of each measure of the board (kWinMeasures). Layers count by the reach of their
// cell (lineReach): layers where few lines reach hold a player up most, layers in the open barely at
// all. Fitted with --fit to full person-paced passes over several versions of the levels.
constexpr std::array<const char*, 9> kWinMeasures{
    "layers at reach 0-2", "layers at reach 3", "layers at reach 4", "layers at reach 5", "layers at reach 6",
    "locks",               "ice",               "holes",             "layers on the thickest cell of reach 0-3"};

// Where kWinMeasures keeps each measure; layers at reach r > 2 are at r - 2.
enum WinMeasure : std::size_t { kLocksMeasure = 5, kIceMeasure = 6, kHolesMeasure = 7, kHardestMeasure = 8 };

struct WinModel {
  int intercept;
  std::array<int, kWinMeasures.size()> weights;
};

constexpr WinModel kWinModel{6487, {-27, -19, -10, 9, 19, 21, -21, -45, -211}};

// How many boards that meet the rules a level draws before it keeps the one nearest its aim.
constexpr int kCandidates = 16;
// Shape variety: a board's distance from its aim (logits in thousandths) counts this much more for each of
// the last kFamilyMemory levels that used its shape family, so that the shape nearest the hard aims (a
// frame round a middle hole) does not crowd the late worlds.
constexpr int kFamilyRepeatCost = 150;
constexpr std::size_t kFamilyMemory = 20;

// The first levels bring in one thing at a time, each first on a board that has nothing else new:
// layered cells, holes, cells of two layers, locks, ice. The game shows a help page the first time a
// level has one of them. These boards are exactly as listed; no variety is added.
struct IntroLevel {
  int layers;
  int topType;
  int holes;
  int locks;
  int ice;
};

// clang-format off
constexpr std::array<IntroLevel, 20> kIntroLevels{{
    // layers topType holes locks ice
    {   5,    2,     0,    0,    0},  //  1 layered cells
    {   6,    2,     0,    0,    0},  //  2
    {   6,    2,     4,    0,    0},  //  3 holes
    {   7,    2,     6,    0,    0},  //  4
    {   8,    2,     5,    0,    0},  //  5
    {   8,    3,     0,    0,    0},  //  6 cells of two layers
    {  10,    3,     4,    0,    0},  //  7
    {  11,    3,     6,    0,    0},  //  8
    {   7,    2,     0,    1,    0},  //  9 locks
    {   9,    2,     4,    1,    0},  // 10
    {  11,    3,     5,    2,    0},  // 11
    {   8,    2,     0,    0,    2},  // 12 ice
    {  10,    3,     4,    0,    2},  // 13
    {  12,    3,     5,    1,    1},  // 14
    {  12,    3,     6,    1,    2},  // 15
    {  13,    3,     4,    2,    2},  // 16
    {  14,    3,     6,    1,    2},  // 17
    {  14,    3,     7,    2,    1},  // 18
    {  15,    3,     5,    2,    2},  // 19
    {  16,    3,     6,    2,    2},  // 20
}};
// clang-format on
constexpr int kIntroLockTopRow = 2;

// Level-to-level variety around the table's values.
constexpr int kLayerJitterPercent = 12;
constexpr int kHoleJitter = 2;
constexpr int kEffectJitter = 1;
constexpr int kHardTopJitter = 3;
// Cells of this reach or less are the hard ones: corners, cells beside holes, cells in a run of three
// one way only.
constexpr int kHardReach = 3;
// A board never asks for more than this share of the layers its cells can take.
constexpr int kMostRoomFilledPercent = 85;

// Rules every Arcade board meets.
constexpr int kLevelCount = 2500;
constexpr int kLevelsPerWorld = 500;
constexpr int kMinCells = 30;
// Layers in the open are not what holds a player back: matches, special jewels and the energy bar's random
// clearing wear them fast, and TIME jewels top the clock up. Layers where few lines reach are (kWinModel).
constexpr int kMaxLayers = 400;
constexpr int kMoveFills = 31;  // the game redraws a board without a move up to 31 times
constexpr int kMoveFillsNeeded = 20;
constexpr int kArcadeKinds = 6;
constexpr int kClassicKinds = 7;
constexpr int kAttemptsPerLevel = 6000;

// ---------------------------------------------------------------------------------------------
// Random numbers: splitmix64 with our own range mapping, so the output is the same with every
// standard library.
// ---------------------------------------------------------------------------------------------
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(below(i + 1))]);
    }
  }

 private:
  std::uint64_t state_;
};

std::uint64_t levelSeed(int level, int attempt) {
  return 0xB81A7000ULL + static_cast<std::uint64_t>(level) * 0x100000001B3ULL +
         static_cast<std::uint64_t>(attempt) * 0xC2B2AE3D27D4EB4FULL;
}

std::uint64_t fillSeed(int fill) { return 0xF111F111ULL + static_cast<std::uint64_t>(fill) * 0x9E3779B1ULL; }

// ---------------------------------------------------------------------------------------------
// The board: 7 columns (x, left to right) by 9 rows (y, bottom to top) of level codes.
// ---------------------------------------------------------------------------------------------
constexpr int kColumns = 7;
constexpr int kRows = 9;
constexpr int kPlaces = kColumns * kRows;
constexpr int kLock = 4;
constexpr int kIce = 5;

struct Place {
  int x;
  int y;
};

constexpr std::array<Place, 4> kNeighbourSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

std::size_t indexOf(int x, int y) { return static_cast<std::size_t>(y * kColumns + x); }
bool onBoard(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }

// The game's decoding: below 11 the code is the type; from 11 on, tens = type and units = effect.
int cellTypeOf(int code) { return code < 11 ? code % 10 : code / 10; }
int cellEffectOf(int code) { return code < 11 ? 0 : code % 10; }

struct Board {
  std::array<int, kPlaces> codes{};

  int code(int x, int y) const { return codes[indexOf(x, y)]; }
  void set(int x, int y, int value) { codes[indexOf(x, y)] = value; }
  bool hasCell(int x, int y) const { return onBoard(x, y) && code(x, y) > 0; }
  int type(int x, int y) const { return hasCell(x, y) ? cellTypeOf(code(x, y)) : 0; }
  int effect(int x, int y) const { return hasCell(x, y) ? cellEffectOf(code(x, y)) : 0; }
};

bool isValidCode(int code) {
  if (code >= 0 && code <= 9) return true;
  return code >= 11 && code <= 99 && (code % 10 == kLock || code % 10 == kIce);
}

// Highest row that holds a cell (where the star appears), or -1 for an empty board.
int topCellRow(const Board& board) {
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (board.hasCell(x, y)) return y;
    }
  }
  return -1;
}

int highestLockRow(const Board& board, int x) {
  for (int y = kRows - 1; y >= 0; --y) {
    if (board.effect(x, y) == kLock) return y;
  }
  return -1;
}

// Length of the straight run of places accepted by `inside` through (x, y) along (dx, dy).
template <class Inside>
int runThrough(int x, int y, int dx, int dy, Inside inside) {
  int length = 1;
  for (int s = 1; inside(x + s * dx, y + s * dy); ++s) ++length;
  for (int s = 1; inside(x - s * dx, y - s * dy); ++s) ++length;
  return length;
}

template <class Inside>
int longestRun(int x, int y, Inside inside) {
  return std::max(runThrough(x, y, 1, 0, inside), runThrough(x, y, 0, 1, inside));
}

int horizontalCellRun(const Board& board, int x, int y) {
  return runThrough(x, y, 1, 0, [&](int px, int py) { return board.hasCell(px, py); });
}

bool hasPlainNeighbour(const Board& board, int x, int y) {
  return std::any_of(kNeighbourSteps.begin(), kNeighbourSteps.end(),
                     [&](Place s) { return board.hasCell(x + s.x, y + s.y) && board.effect(x + s.x, y + s.y) == 0; });
}

// How many straight runs of three cells, across or down, hold the cell at (x, y): 6 in the open,
// 2 in the corner of a full board, 0 where no line can form.
int lineReach(const Board& board, int x, int y) {
  int reach = 0;
  for (int start = -2; start <= 0; ++start) {
    bool across = true;
    bool down = true;
    for (int k = 0; k < 3; ++k) {
      across = across && board.hasCell(x + start + k, y);
      down = down && board.hasCell(x, y + start + k);
    }
    reach += (across ? 1 : 0) + (down ? 1 : 0);
  }
  return reach;
}

// ---------------------------------------------------------------------------------------------
// Level files: 9 lines of 7 comma-separated codes, top row first, one final line feed.
// ---------------------------------------------------------------------------------------------
std::string toText(const Board& board) {
  std::string text;
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (x > 0) text += ',';
      text += std::to_string(board.code(x, y));
    }
    text += '\n';
  }
  return text;
}

bool isBlank(char c) { return c == ' ' || c == '\r' || c == '\v' || c == '\f'; }

// One piece as the game reads it: a decimal integer with optional sign and white space around.
std::optional<int> parseCode(const std::string& piece) {
  std::size_t begin = 0;
  std::size_t end = piece.size();
  while (begin < end && isBlank(piece[begin])) ++begin;
  while (end > begin && isBlank(piece[end - 1])) --end;
  bool negative = false;
  if (begin < end && (piece[begin] == '+' || piece[begin] == '-')) negative = piece[begin++] == '-';
  if (begin == end || end - begin > 9) return std::nullopt;
  int value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
    value = value * 10 + (piece[i] - '0');
  }
  return negative ? -value : value;
}

// The game's reader: cut at tab, line feed and comma; the first 63 pieces fill the rows from the top.
std::optional<Board> parseLevel(const std::string& text, std::string& error) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == ',') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  if (pieces.size() < kPlaces) {
    error = "only " + std::to_string(pieces.size()) + " pieces, 63 needed";
    return std::nullopt;
  }
  Board board;
  std::size_t k = 0;
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x, ++k) {
      const std::optional<int> code = parseCode(pieces[k]);
      if (!code) {
        error = "piece " + std::to_string(k + 1) + " (\"" + pieces[k] + "\") is not an integer";
        return std::nullopt;
      }
      board.set(x, y, *code);
    }
  }
  return board;
}

// Our own stricter layout, so that every reader of these files sees the same thing.
std::string layoutProblem(const std::string& text) {
  if (text.empty() || text.back() != '\n') return "does not end in a line feed";
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() != kRows) return std::to_string(lines.size()) + " lines, 9 expected";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (line.empty()) return where + "blank";
    if (line.back() == '\r') return where + "ends in a carriage return";
    if (line.find_first_not_of("0123456789,") != std::string::npos) return where + "stray character";
    if (line.front() == ',' || line.back() == ',' || line.find(",,") != std::string::npos) {
      return where + "empty code or separator at the line end";
    }
    if (std::count(line.begin(), line.end(), ',') != kColumns - 1) return where + "not 7 codes";
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The game's initial fill and move finder, to make sure a fresh board offers a move.
// ---------------------------------------------------------------------------------------------
constexpr int kNoJewel = -1;
using Jewels = std::array<int, kPlaces>;

// A kind that makes no three with the two jewels to the left or the two below; kind 0 after 101 tries.
int drawKind(const Jewels& jewels, int x, int y, int kinds, Rng& rng) {
  auto at = [&](int px, int py) { return jewels[indexOf(px, py)]; };
  for (int draw = 0; draw < 101; ++draw) {
    const int kind = rng.below(kinds);
    if (x >= 2 && at(x - 1, y) == kind && at(x - 2, y) == kind) continue;
    if (y < 2 || at(x, y - 1) != kind || at(x, y - 2) != kind) return kind;
  }
  return 0;
}

// Column by column from the left, bottom to top; a column with locks starts at its highest lock.
Jewels fillBoard(const Board& board, int kinds, Rng& rng) {
  Jewels jewels;
  jewels.fill(kNoJewel);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = std::max(0, highestLockRow(board, x)); y < kRows; ++y) {
      if (board.hasCell(x, y)) jewels[indexOf(x, y)] = drawKind(jewels, x, y, kinds, rng);
    }
  }
  return jewels;
}

bool continuesLine(const Board& board, const Jewels& jewels, int x, int y, int kind) {
  return onBoard(x, y) && jewels[indexOf(x, y)] == kind && board.effect(x, y) == 0;
}

// Jewels of `kind` met walking from `from`; the walk stops at the mover's own row or column.
int walk(const Board& board, const Jewels& jewels, Place from, Place step, Place mover, int kind) {
  int count = 0;
  for (int x = from.x + step.x, y = from.y + step.y; onBoard(x, y); x += step.x, y += step.y) {
    if ((step.x != 0 && x == mover.x) || (step.y != 0 && y == mover.y)) break;
    if (!continuesLine(board, jewels, x, y, kind)) break;
    ++count;
  }
  return count;
}

bool formsLine(const Board& board, const Jewels& jewels, Place at, Place mover, int kind) {
  const int vertical = walk(board, jewels, at, {0, 1}, mover, kind) + walk(board, jewels, at, {0, -1}, mover, kind);
  const int horizontal = walk(board, jewels, at, {1, 0}, mover, kind) + walk(board, jewels, at, {-1, 0}, mover, kind);
  return vertical >= 2 || horizontal >= 2;
}

// Candidates above, below, right, left; the first one where the mover makes a line decides.
bool moverHasPartner(const Board& board, const Jewels& jewels, Place mover) {
  constexpr std::array<Place, 4> kCandidateSteps{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
  const int kind = jewels[indexOf(mover.x, mover.y)];
  for (Place step : kCandidateSteps) {
    const Place at{mover.x + step.x, mover.y + step.y};
    if (!board.hasCell(at.x, at.y) || board.effect(at.x, at.y) != 0) continue;
    if (formsLine(board, jewels, at, mover, kind)) return jewels[indexOf(at.x, at.y)] != kNoJewel;
  }
  return false;
}

bool boardHasMove(const Board& board, const Jewels& jewels) {
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (jewels[indexOf(x, y)] == kNoJewel || board.effect(x, y) != 0) continue;
      if (moverHasPartner(board, jewels, {x, y})) return true;
    }
  }
  return false;
}

// Of the 31 test fills, how many offer a move; counting stops once `enough` do.
int fillsWithMove(const Board& board, int kinds, int enough = kMoveFills) {
  int count = 0;
  for (int fill = 0; fill < kMoveFills && count < enough; ++fill) {
    Rng rng(fillSeed(fill));
    if (boardHasMove(board, fillBoard(board, kinds, rng))) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Rules.
// ---------------------------------------------------------------------------------------------
struct BoardStats {
  int cells = 0;
  int layered = 0;
  int layers = 0;
  int topType = 1;
  int locks = 0;
  int ice = 0;
  int plainWithEffect = 0;
};

BoardStats measure(const Board& board) {
  BoardStats stats;
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (!board.hasCell(x, y)) continue;
      const int type = board.type(x, y);
      const int effect = board.effect(x, y);
      ++stats.cells;
      if (type >= 2) ++stats.layered;
      stats.layers += type - 1;
      stats.topType = std::max(stats.topType, type);
      if (effect == kLock) ++stats.locks;
      if (effect == kIce) ++stats.ice;
      if (type == 1 && effect != 0) ++stats.plainWithEffect;
    }
  }
  return stats;
}

std::string placeName(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

bool isConnected(const Board& board) {
  std::vector<Place> pending;
  std::array<bool, kPlaces> seen{};
  for (int i = 0; i < kPlaces && pending.empty(); ++i) {
    if (board.hasCell(i % kColumns, i / kColumns)) pending.push_back({i % kColumns, i / kColumns});
  }
  int reached = 0;
  while (!pending.empty()) {
    const Place p = pending.back();
    pending.pop_back();
    if (seen[indexOf(p.x, p.y)]) continue;
    seen[indexOf(p.x, p.y)] = true;
    ++reached;
    for (Place s : kNeighbourSteps) {
      if (board.hasCell(p.x + s.x, p.y + s.y)) pending.push_back({p.x + s.x, p.y + s.y});
    }
  }
  return reached == measure(board).cells;
}

// Every cell must be able to take part in a line: three places in a row or a column.
std::optional<Place> cellOutsideLines(const Board& board) {
  auto inside = [&](int x, int y) { return board.hasCell(x, y); };
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (board.hasCell(x, y) && longestRun(x, y, inside) < 3) return Place{x, y};
    }
  }
  return std::nullopt;
}

// Breaks locks the way play can: a jewel destroyed in a line beside the lock. Only cells above a
// column's highest lock are refilled, so a lock counts as breakable when a neighbour above every
// remaining lock of its own column lies in a run of three such free cells. Ice is counted as
// unbreakable here, to stay on the safe side.
bool allLocksBreakable(const Board& board) {
  std::array<bool, kPlaces> locked{};
  for (int i = 0; i < kPlaces; ++i)
    locked[static_cast<std::size_t>(i)] = cellEffectOf(board.codes[static_cast<std::size_t>(i)]) == kLock;
  for (bool progress = true; progress;) {
    progress = false;
    std::array<int, kColumns> ceiling{};
    for (int x = 0; x < kColumns; ++x) {
      ceiling[static_cast<std::size_t>(x)] = -1;
      for (int y = 0; y < kRows; ++y) {
        if (locked[indexOf(x, y)]) ceiling[static_cast<std::size_t>(x)] = y;
      }
    }
    auto fed = [&](int x, int y) {
      return board.hasCell(x, y) && y > ceiling[static_cast<std::size_t>(x)] && board.effect(x, y) != kIce;
    };
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        if (!locked[indexOf(x, y)]) continue;
        for (Place s : kNeighbourSteps) {
          if (fed(x + s.x, y + s.y) && longestRun(x + s.x, y + s.y, fed) >= 3) {
            locked[indexOf(x, y)] = false;
            progress = true;
            break;
          }
        }
      }
    }
  }
  return std::none_of(locked.begin(), locked.end(), [](bool l) { return l; });
}

// The star appears in the top row that has cells and wins on the lowest cell of its column: it has
// to fall at least once, and the last jewel under it must be clearable by a row line.
std::vector<std::string> starProblems(const Board& board) {
  std::vector<std::string> problems;
  const int top = topCellRow(board);
  for (int x = 0; x < kColumns && top >= 0; ++x) {
    if (!board.hasCell(x, top)) continue;
    int lowest = top;
    for (int y = top - 1; y >= 0; --y) {
      if (board.hasCell(x, y)) lowest = y;
    }
    if (lowest == top) {
      problems.push_back("star column " + std::to_string(x) + " has no cell below the top row");
    } else if (horizontalCellRun(board, x, lowest) < 3) {
      problems.push_back("lowest cell " + placeName(x, lowest) + " of a star column is not in a row of three");
    }
  }
  return problems;
}

std::vector<std::string> effectProblems(const Board& board) {
  std::vector<std::string> problems;
  const int top = topCellRow(board);
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      const int effect = board.effect(x, y);
      if (effect == 0) continue;
      if (effect == kLock && (y == top || y == kRows - 1))
        problems.push_back("lock in the top row at " + placeName(x, y));
      if (!hasPlainNeighbour(board, x, y))
        problems.push_back("effect at " + placeName(x, y) + " has no free neighbour to break it");
    }
  }
  if (!allLocksBreakable(board))
    problems.push_back("a lock can never be broken, so the cells under it are never refilled");
  return problems;
}

std::vector<std::string> codeProblems(const Board& board) {
  std::vector<std::string> problems;
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (!isValidCode(board.code(x, y))) {
        problems.push_back("invalid code " + std::to_string(board.code(x, y)) + " at " + placeName(x, y));
      }
    }
  }
  return problems;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::string> arcadeProblems(const Board& board) {
  std::vector<std::string> problems = codeProblems(board);
  if (!problems.empty()) return problems;
  const BoardStats stats = measure(board);
  if (stats.layered == 0) problems.push_back("no layered cell: the star never comes");
  // The game counts every code above 1 as a layered cell, but a plain cell never loses a layer.
  if (stats.plainWithEffect > 0)
    problems.push_back("plain cell with an effect (code 14/15) is counted but never clears: the star never comes");
  if (stats.cells < kMinCells) problems.push_back(std::to_string(stats.cells) + " cells, fewer than 30");
  if (stats.layers > kMaxLayers) problems.push_back(std::to_string(stats.layers) + " layers, more than " + std::to_string(kMaxLayers));
  if (!isConnected(board)) problems.push_back("cells are not all joined");
  if (const auto lonely = cellOutsideLines(board))
    problems.push_back("cell " + placeName(lonely->x, lonely->y) + " is in no run of three");
  append(problems, effectProblems(board));
  append(problems, starProblems(board));
  if (problems.empty()) {
    const int good = fillsWithMove(board, kArcadeKinds, kMoveFillsNeeded);
    if (good < kMoveFillsNeeded) problems.push_back("only " + std::to_string(good) + " of 31 fills offer a move");
  }
  return problems;
}

Board classicBoard() {
  Board board;
  board.codes.fill(1);
  return board;
}

std::vector<std::string> classicProblems(const Board& board) {
  std::vector<std::string> problems;
  if (board.codes != classicBoard().codes) problems.push_back("the Classic board must be 63 plain cells (code 1)");
  const int good = fillsWithMove(board, kClassicKinds);
  if (good < kMoveFillsNeeded) problems.push_back("only " + std::to_string(good) + " of 31 fills offer a move");
  return problems;
}

// ---------------------------------------------------------------------------------------------
// Board shapes. Each family cuts holes into a full board; the caller flips the result and keeps it
// only when it comes near the wanted hole count and passes the shape rules.
// ---------------------------------------------------------------------------------------------
struct Holes {
  std::array<bool, kPlaces> at{};

  void cut(int x, int y) {
    if (onBoard(x, y)) at[indexOf(x, y)] = true;
  }
  void cutRect(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) cut(x, y);
    }
  }
  void cutMirrored(int x, int y) {
    cut(x, y);
    cut(kColumns - 1 - x, y);
  }
  int count() const { return static_cast<int>(std::count(at.begin(), at.end(), true)); }
};

// Corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; a staircase of `size` steps.
void cutCorner(Holes& holes, int corner, int size) {
  for (int i = 0; i < size; ++i) {
    for (int j = 0; i + j < size; ++j) {
      const int x = corner % 2 == 0 ? i : kColumns - 1 - i;
      const int y = corner < 2 ? kRows - 1 - j : j;
      holes.cut(x, y);
    }
  }
}

void shapeFull(Holes&, Rng&) {}

void shapeCorners(Holes& holes, Rng& rng) {
  const int size = rng.between(1, 3);
  switch (rng.below(5)) {
    case 0:
      for (int corner = 0; corner < 4; ++corner) cutCorner(holes, corner, size);
      break;
    case 1:
      cutCorner(holes, 0, size);
      cutCorner(holes, 1, size);
      break;
    case 2:
      cutCorner(holes, 2, size);
      cutCorner(holes, 3, size);
      break;
    case 3:
      cutCorner(holes, 0, size);
      cutCorner(holes, 3, size);
      break;
    default:
      for (int corner = 0; corner < 4; ++corner) cutCorner(holes, corner, rng.below(4));
      break;
  }
}

void shapeMiddleHole(Holes& holes, Rng& rng) {
  const int width = rng.between(1, 3);
  const int height = rng.between(1, 4);
  const int x0 = (kColumns - width) / 2 + (width == 2 ? rng.below(2) : 0);
  const int y0 = std::clamp((kRows - height) / 2 + rng.between(-1, 1), 1, kRows - 1 - height);
  holes.cutRect(x0, y0, x0 + width - 1, y0 + height - 1);
}

void shapeDiamond(Holes& holes, Rng& rng) {
  const int reach = rng.between(13, 22);  // 4·|x-3| + 3·|y-4| ≤ reach keeps the cell
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (4 * std::abs(x - 3) + 3 * std::abs(y - 4) > reach) holes.cut(x, y);
    }
  }
}

void shapeHourglass(Holes& holes, Rng& rng) {
  const int waist = rng.between(3, 5);
  const int inset = rng.between(1, 2);
  const int reach = rng.between(0, 2);
  const bool taper = rng.chance(50);
  for (int y = waist - reach - 1; y <= waist + reach + 1; ++y) {
    const int distance = std::abs(y - waist);
    const int cut = distance > reach ? (taper ? inset - 1 : 0) : (taper ? std::max(1, inset - distance) : inset);
    for (int x = 0; x < cut; ++x) holes.cutMirrored(x, y);
  }
}

void shapeHoleColumns(Holes& holes, Rng& rng) {
  const int length = rng.between(2, 5);
  const int y0 = rng.between(1, kRows - 1 - length);
  switch (rng.below(4)) {
    case 0:
      holes.cutRect(3, y0, 3, y0 + length - 1);
      break;
    case 1: {
      const int x = rng.between(1, 2);
      holes.cutRect(x, y0, x, y0 + length - 1);
      holes.cutRect(kColumns - 1 - x, y0, kColumns - 1 - x, y0 + length - 1);
      break;
    }
    case 2: {
      const int x = rng.between(1, 5);
      holes.cutRect(x, y0, x, y0 + length - 1);
      break;
    }
    default:
      for (int x = 1; x < kColumns; x += 2) holes.cutRect(x, y0, x, y0 + std::min(length, 3) - 1);
      break;
  }
}

// Two blocks side by side, split by a hole column and joined by a few rows; or one above the
// other, joined by two bridges.
void shapeIslands(Holes& holes, Rng& rng) {
  if (rng.chance(60)) {
    static constexpr std::array<std::array<int, 3>, 5> kJoins{
        {{0, 8, -1}, {4, -1, -1}, {0, 4, 8}, {0, -1, -1}, {2, 6, -1}}};
    const auto& joins = kJoins[static_cast<std::size_t>(rng.below(static_cast<int>(kJoins.size())))];
    for (int y = 0; y < kRows; ++y) {
      if (std::find(joins.begin(), joins.end(), y) == joins.end()) holes.cut(3, y);
    }
    return;
  }
  const int y0 = rng.between(3, 5);
  const int thickness = rng.between(1, 2);
  const bool sideBridges = rng.chance(50);
  for (int x = 0; x < kColumns; ++x) {
    const bool bridge = sideBridges ? (x <= 1 || x >= 5) : (x >= 2 && x <= 4);
    if (!bridge) holes.cutRect(x, y0, x, y0 + thickness - 1);
  }
}

void shapeRowGaps(Holes& holes, Rng& rng) {
  const int rows = rng.between(1, 2);
  for (int i = 0; i < rows; ++i) {
    const int y = rows == 1 ? rng.between(2, 6) : (i == 0 ? rng.between(2, 3) : rng.between(5, 6));
    const int length = rng.between(2, 5);
    const int x0 = rng.chance(50) ? (kColumns - length) / 2 : rng.between(0, kColumns - length);
    holes.cutRect(x0, y, x0 + length - 1, y);
  }
}

void shapePlus(Holes& holes, Rng& rng) {
  const int width = rng.between(1, 2);
  const int height = rng.between(1, 3);
  const int which = rng.below(3);  // 0 all corners, 1 top only, 2 bottom only
  if (which != 2) {
    holes.cutRect(0, kRows - height, width - 1, kRows - 1);
    holes.cutRect(kColumns - width, kRows - height, kColumns - 1, kRows - 1);
  }
  if (which != 1) {
    holes.cutRect(0, 0, width - 1, height - 1);
    holes.cutRect(kColumns - width, 0, kColumns - 1, height - 1);
  }
}

void shapeSlope(Holes& holes, Rng& rng) {
  const int depth = rng.between(12, 34);  // 9·x + 7·y < depth is cut: one sloping side
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (9 * x + 7 * y < depth) holes.cut(x, y);
    }
  }
}

void shapeNotches(Holes& holes, Rng& rng) {
  const int notches = rng.between(1, 3);
  for (int i = 0; i < notches; ++i) {
    const int depth = rng.between(1, 2);
    const int length = rng.between(1, 3);
    switch (rng.below(4)) {
      case 0: {
        const int y = rng.between(0, kRows - length);
        holes.cutRect(0, y, depth - 1, y + length - 1);
        break;
      }
      case 1: {
        const int y = rng.between(0, kRows - length);
        holes.cutRect(kColumns - depth, y, kColumns - 1, y + length - 1);
        break;
      }
      case 2: {
        const int x = rng.between(0, kColumns - length);
        holes.cutRect(x, kRows - depth, x + length - 1, kRows - 1);
        break;
      }
      default: {
        const int x = rng.between(0, kColumns - length);
        holes.cutRect(x, 0, x + length - 1, depth - 1);
        break;
      }
    }
  }
}

void shapeScatter(Holes& holes, Rng& rng) {
  const int count = rng.between(1, 5);
  const bool mirrored = rng.chance(60);
  for (int i = 0; i < count; ++i) {
    const int x = rng.between(1, kColumns - 2);
    const int y = rng.between(1, kRows - 2);
    if (mirrored) {
      holes.cutMirrored(x, y);
    } else {
      holes.cut(x, y);
    }
  }
}

// An arch: an opening in the middle of the bottom rows and the two top corners cut alike; upside down, a cup.
void shapeArchOrCup(Holes& holes, Rng& rng, bool cup) {
  const int half = rng.below(2);
  const int height = rng.between(1, 3);
  const int y0 = cup ? kRows - height : 0;
  holes.cutRect(3 - half, y0, 3 + half, y0 + height - 1);
  const int corners = rng.below(3);
  cutCorner(holes, cup ? 2 : 0, corners);
  cutCorner(holes, cup ? 3 : 1, corners);
}

void shapeArch(Holes& holes, Rng& rng) { shapeArchOrCup(holes, rng, false); }

void shapeCup(Holes& holes, Rng& rng) { shapeArchOrCup(holes, rng, true); }

void shapeZigzag(Holes& holes, Rng& rng) {
  const int phase = rng.below(2);
  const int y0 = rng.between(0, 2);
  const int y1 = rng.between(6, 8);
  for (int y = y0; y <= y1; ++y) holes.cut((y + phase) % 2 == 0 ? 0 : kColumns - 1, y);
}

void shapeLattice(Holes& holes, Rng& rng) {
  static constexpr std::array<std::array<int, 3>, 4> kColumnSets{{{1, 5, -1}, {2, 4, -1}, {1, 3, 5}, {3, -1, -1}}};
  static constexpr std::array<std::array<int, 3>, 4> kRowSets{{{2, 6, -1}, {1, 4, 7}, {4, -1, -1}, {3, 5, -1}}};
  const auto& xs = kColumnSets[static_cast<std::size_t>(rng.below(4))];
  const auto& ys = kRowSets[static_cast<std::size_t>(rng.below(4))];
  for (int x : xs) {
    for (int y : ys) {
      if (x >= 0 && y >= 0) holes.cut(x, y);
    }
  }
}

void shapeTwinHoles(Holes& holes, Rng& rng) {
  const int x = rng.between(1, 2);
  const int y = rng.between(2, 5);
  const int width = rng.between(1, 2);
  const int height = rng.between(1, 2);
  holes.cutRect(x, y, x + width - 1, y + height - 1);
  holes.cutRect(kColumns - x - width, y, kColumns - 1 - x, y + height - 1);
}

void shapeFrame(Holes& holes, Rng& rng) {
  const int height = rng.between(2, 5);
  const int y0 = (kRows - height) / 2;
  holes.cutRect(2, y0, 4, y0 + height - 1);
  if (rng.chance(50)) {
    for (int corner = 0; corner < 4; ++corner) cutCorner(holes, corner, 1);
  }
}

struct ShapeFamily {
  const char* name;
  void (*cut)(Holes&, Rng&);
};

constexpr std::array<ShapeFamily, 18> kShapes{{
    {"full", shapeFull},
    {"corners", shapeCorners},
    {"middle hole", shapeMiddleHole},
    {"diamond", shapeDiamond},
    {"hourglass", shapeHourglass},
    {"hole columns", shapeHoleColumns},
    {"islands", shapeIslands},
    {"row gaps", shapeRowGaps},
    {"plus", shapePlus},
    {"slope", shapeSlope},
    {"notches", shapeNotches},
    {"scatter", shapeScatter},
    {"arch", shapeArch},
    {"cup", shapeCup},
    {"zigzag", shapeZigzag},
    {"lattice", shapeLattice},
    {"twin holes", shapeTwinHoles},
    {"frame", shapeFrame},
}};

Holes flipped(const Holes& holes, bool acrossX, bool acrossY) {
  Holes out;
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (holes.at[indexOf(x, y)]) out.cut(acrossX ? kColumns - 1 - x : x, acrossY ? kRows - 1 - y : y);
    }
  }
  return out;
}

Board boardFromHoles(const Holes& holes) {
  Board board;
  for (int i = 0; i < kPlaces; ++i)
    board.codes[static_cast<std::size_t>(i)] = holes.at[static_cast<std::size_t>(i)] ? 0 : 1;
  return board;
}

bool shapeIsSound(const Board& board) {
  return measure(board).cells >= kMinCells && isConnected(board) && !cellOutsideLines(board) &&
         starProblems(board).empty();
}

struct Shape {
  Board board;
  int family = 0;
};

// A sound shape near `target` holes, of another family than the previous level's when possible.
std::optional<Shape> makeShape(int target, int previousFamily, Rng& rng) {
  const int familyCount = static_cast<int>(kShapes.size());
  for (int attempt = 0; attempt < 600; ++attempt) {
    const int tolerance = 1 + target / 5 + attempt / 200;
    const int family = target <= 1 && rng.chance(40) ? 0 : rng.between(1, familyCount - 1);
    if (family == previousFamily && attempt < 400) continue;
    Holes holes;
    kShapes[static_cast<std::size_t>(family)].cut(holes, rng);
    if (holes.count() < target - tolerance && rng.chance(70))
      kShapes[static_cast<std::size_t>(rng.between(1, familyCount - 1))].cut(holes, rng);
    holes = flipped(holes, rng.chance(50), rng.chance(25));
    if (std::abs(holes.count() - target) > tolerance) continue;
    Board board = boardFromHoles(holes);
    if (shapeIsSound(board)) return Shape{board, family};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// What one level asks for, from the tables plus a little variety.
// ---------------------------------------------------------------------------------------------
struct LevelPlan {
  int layers = 0;
  int topType = 2;
  int hardTop = 1;
  int holes = 0;
  int ice = 0;
  int locks = 0;
  int lockTopRow = 0;
};

// first + (last - first) * done / steps, rounded to the nearest whole number.
int interpolate(int first, int last, int done, int steps) {
  return steps == 0 ? first : (first * (steps - done) + last * done + steps / 2) / steps;
}

// The share of person-paced games a level aims at, in hundredths of a percent.
int aimOf(int level) {
  const int knot = std::min((level - 1) / kCurveStep, static_cast<int>(kCurve.size()) - 2);
  const int from = knot * kCurveStep + 1;
  const int to = knot + 1 == static_cast<int>(kCurve.size()) - 1 ? kLevelCount : from + kCurveStep;
  const std::size_t k = static_cast<std::size_t>(knot);
  return interpolate(kCurve[k] * 100, kCurve[k + 1] * 100, std::clamp(level - from, 0, to - from), to - from);
}

LevelPlan recipeAt(int aim) {
  std::size_t row = 0;
  while (row + 2 < kRecipe.size() && aim < kRecipe[row + 1].aim * 100) ++row;
  const Recipe& a = kRecipe[row];
  const Recipe& b = kRecipe[row + 1];
  const int steps = (a.aim - b.aim) * 100;
  const int done = std::clamp(a.aim * 100 - aim, 0, steps);
  auto at = [&](int Recipe::*column) { return interpolate(a.*column, b.*column, done, steps); };
  return {at(&Recipe::layers), at(&Recipe::topType), at(&Recipe::hardTop), at(&Recipe::holes),
          at(&Recipe::ice),    at(&Recipe::locks),   at(&Recipe::lockTopRow)};
}

bool isIntroLevel(int level) { return level <= static_cast<int>(kIntroLevels.size()); }

LevelPlan introPlan(int level) {
  const IntroLevel& intro = kIntroLevels[static_cast<std::size_t>(level - 1)];
  return {intro.layers, intro.topType, intro.topType - 1, intro.holes, intro.ice, intro.locks, kIntroLockTopRow};
}

// A recipe that asks for an effect always gets at least one.
int jitterEffect(int base, Rng& rng) {
  return base == 0 ? 0 : std::max(1, base + rng.between(-kEffectJitter, kEffectJitter));
}

LevelPlan planLevel(int level, Rng& rng) {
  if (isIntroLevel(level)) return introPlan(level);
  const LevelPlan recipe = recipeAt(aimOf(level));
  LevelPlan plan = recipe;
  const int layerJitter = std::max(1, recipe.layers * kLayerJitterPercent / 100);
  plan.layers = std::clamp(recipe.layers + rng.between(-layerJitter, layerJitter), 1, kMaxLayers);
  plan.holes = std::max(0, recipe.holes + rng.between(-kHoleJitter, kHoleJitter));
  plan.ice = jitterEffect(recipe.ice, rng);
  plan.locks = jitterEffect(recipe.locks, rng);
  plan.hardTop = std::max(1, recipe.hardTop + rng.between(-kHardTopJitter, kHardTopJitter));
  return plan;
}

// ---------------------------------------------------------------------------------------------
// The expected share of wins, from kWinModel.
// ---------------------------------------------------------------------------------------------
using WinMeasures = std::array<int, kWinMeasures.size()>;

WinMeasures winMeasures(const Board& board) {
  WinMeasures m{};
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (!board.hasCell(x, y)) {
        ++m[kHolesMeasure];
        continue;
      }
      const int layers = board.type(x, y) - 1;
      const int reach = lineReach(board, x, y);
      m[static_cast<std::size_t>(std::max(0, reach - 2))] += layers;
      if (reach <= kHardReach) m[kHardestMeasure] = std::max(m[kHardestMeasure], layers);
      if (board.effect(x, y) == kLock) ++m[kLocksMeasure];
      if (board.effect(x, y) == kIce) ++m[kIceMeasure];
    }
  }
  return m;
}

int expectedWinLogit(const Board& board) {
  const WinMeasures m = winMeasures(board);
  int logit = kWinModel.intercept;
  for (std::size_t i = 0; i < m.size(); ++i) logit += kWinModel.weights[i] * m[i];
  return logit;
}

// ln(share / (1 - share)) in thousandths for a share in hundredths of a percent, by a series of
// plain arithmetic, so that every standard library gives the same.
int logitOfShare(int share) {
  share = std::clamp(share, 1, 9999);
  const double odds = static_cast<double>(share) / (10000 - share);
  const double z = (odds - 1) / (odds + 1);  // ln(odds) = 2 (z + z^3/3 + z^5/5 + ...)
  double sum = 0;
  double power = z;
  for (int k = 1; k < 20000; k += 2) {
    sum += power / k;
    power *= z * z;
  }
  return static_cast<int>(2000 * sum + (sum < 0 ? -0.5 : 0.5));
}

// An introduction level is used only when the board has exactly what its row lists.
bool matchesIntro(const Board& board, int level) {
  if (!isIntroLevel(level)) return true;
  const IntroLevel& intro = kIntroLevels[static_cast<std::size_t>(level - 1)];
  const BoardStats stats = measure(board);
  return stats.layers == intro.layers && stats.topType == intro.topType && kPlaces - stats.cells == intro.holes &&
         stats.locks == intro.locks && stats.ice == intro.ice;
}

// ---------------------------------------------------------------------------------------------
// Layered cells and effects.
// ---------------------------------------------------------------------------------------------

// Splits the layers over a number of cells, each between 1 and topType - 1 layers; highest first.
std::vector<int> splitLayers(const LevelPlan& plan, int minimumCells, int maximumCells, Rng& rng) {
  const int perCell = std::max(1, plan.topType - 1);
  const int fewest = std::max({1, minimumCells, (plan.layers + perCell - 1) / perCell});
  const int cells =
      std::min({plan.layers, maximumCells, rng.between(fewest, fewest + std::max(1, plan.layers / 4))});
  std::vector<int> layers(static_cast<std::size_t>(std::max(cells, fewest)), 1);
  int left = plan.layers - static_cast<int>(layers.size());
  while (left > 0) {
    int& pick = layers[static_cast<std::size_t>(rng.below(static_cast<int>(layers.size())))];
    if (pick < perCell) {
      ++pick;
      --left;
    } else if (std::all_of(layers.begin(), layers.end(), [&](int l) { return l >= perCell; })) {
      break;
    }
  }
  std::sort(layers.rbegin(), layers.rend());
  return layers;
}

std::vector<Place> cellsOf(const Board& board) {
  std::vector<Place> cells;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (board.hasCell(x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

// The order in which cells receive layers, heaviest first: a few looks for variety.
std::vector<Place> layerOrder(const Board& board, Rng& rng) {
  std::vector<Place> cells = cellsOf(board);
  rng.shuffle(cells);
  const Place centre = cells.front();
  const int row = rng.between(1, kRows - 2);
  const int look = rng.below(6);
  std::vector<std::pair<int, Place>> scored;
  for (Place p : cells) {
    int score = 0;
    if (look == 0) score = std::abs(p.x - centre.x) + std::abs(p.y - centre.y);  // a cluster
    if (look == 1) score = std::abs(p.y - row);                                  // a band across
    if (look == 2) score = p.y + rng.below(3);                                   // the lower part
    if (look == 3) score = (p.x + p.y) % 2;                                      // a chequer
    if (look == 4) score = lineReach(board, p.x, p.y);                           // the hard places
    scored.push_back({score, p});                                                // else scattered
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = scored[i].second;
  return cells;
}

bool isFree(const Board& board, Place p) { return board.hasCell(p.x, p.y) && board.type(p.x, p.y) == 1; }

// A cell that few lines reach wears its layers away far more slowly than the rest, and a thick one
// decides the level by itself: such cells take at most the plan's hardTop layers. Layers never
// change where the cells are, so the reach of every place is worked out once.
class LayerRoom {
 public:
  LayerRoom(const Board& board, const LevelPlan& plan) : board_(board) {
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        const bool hard = lineReach(board, x, y) <= kHardReach;
        most_[indexOf(x, y)] = hard ? std::min(plan.topType, plan.hardTop + 1) - 1 : plan.topType - 1;
      }
    }
  }
  // Layers the cell at p can still take: none once it has some.
  int at(Place p) const { return isFree(board_, p) ? most_[indexOf(p.x, p.y)] : 0; }
  int total() const {
    int sum = 0;
    for (int i = 0; i < kPlaces; ++i) sum += at({i % kColumns, i / kColumns});
    return sum;
  }

 private:
  const Board& board_;
  std::array<int, kPlaces> most_{};
};

// Mirrored looks: equal neighbours in the sorted list go to a cell and its mirror image.
bool placeLayersMirrored(Board& board, const std::vector<int>& layers, const LayerRoom& room, Rng& rng) {
  std::vector<Place> order = cellsOf(board);
  rng.shuffle(order);
  std::size_t i = 0;
  while (i < layers.size()) {
    const bool pair = i + 1 < layers.size() && layers[i] == layers[i + 1];
    auto fits = [&](Place p) {
      const Place mirror{kColumns - 1 - p.x, p.y};
      if (room.at(p) < layers[i]) return false;
      if (!pair) return p.x == 3 || rng.chance(20);
      return p.x < 3 && room.at(mirror) >= layers[i];
    };
    const auto spot = std::find_if(order.begin(), order.end(), fits);
    if (spot == order.end()) return false;
    board.set(spot->x, spot->y, layers[i] + 1);
    if (pair) board.set(kColumns - 1 - spot->x, spot->y, layers[i] + 1);
    i += pair ? 2 : 1;
  }
  return true;
}

// Heaviest first, each on the first free cell of the look's order with room for it. When no cell
// has room for a count, the roomiest free cell takes what it can and the rest waits its turn.
bool placeLayers(Board& board, const LevelPlan& plan, Rng& rng) {
  const LayerRoom room(board, plan);
  LevelPlan fitted = plan;
  fitted.layers = std::min(plan.layers, room.total() * kMostRoomFilledPercent / 100);
  const int cells = measure(board).cells;
  std::vector<int> layers = splitLayers(fitted, plan.ice + plan.locks, cells, rng);
  if (static_cast<int>(layers.size()) > cells) return false;
  if (rng.chance(35)) return placeLayersMirrored(board, layers, room, rng);
  const std::vector<Place> order = layerOrder(board, rng);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int count = layers[i];
    auto spot = std::find_if(order.begin(), order.end(), [&](Place p) { return room.at(p) >= count; });
    if (spot == order.end())
      spot = std::max_element(order.begin(), order.end(), [&](Place a, Place b) { return room.at(a) < room.at(b); });
    if (spot == order.end() || room.at(*spot) == 0) return false;
    const int placed = std::min(count, room.at(*spot));
    board.set(spot->x, spot->y, placed + 1);
    if (placed < count) {
      const auto rest = std::upper_bound(layers.begin() + static_cast<std::ptrdiff_t>(i) + 1, layers.end(),
                                         count - placed, std::greater<>());
      layers.insert(rest, count - placed);
    }
  }
  return true;
}

// Effects go on layered cells only: the game counts every code above 1 towards the star, and a
// plain cell with a lock or ice (14, 15) would never be cleared. Locks lean towards the bottom,
// where they leave fewer cells empty at the start.
bool placeEffect(Board& board, int effect, int count, int topRow, Rng& rng) {
  std::vector<std::pair<int, Place>> scored;
  for (Place p : cellsOf(board))
    scored.push_back({effect == kLock ? p.y + rng.below(topRow + 2) : rng.below(kPlaces), p});
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [score, p] : scored) {
    if (count == 0) break;
    if (board.type(p.x, p.y) < 2 || board.effect(p.x, p.y) != 0 || p.y > topRow) continue;
    if (!hasPlainNeighbour(board, p.x, p.y)) continue;
    board.set(p.x, p.y, board.type(p.x, p.y) * 10 + effect);
    --count;
  }
  return count == 0;
}

bool placeEffects(Board& board, const LevelPlan& plan, Rng& rng) {
  const int lockTop = std::min(plan.lockTopRow, topCellRow(board) - 1);
  return placeEffect(board, kLock, plan.locks, lockTop, rng) && placeEffect(board, kIce, plan.ice, kRows - 1, rng);
}

struct GeneratedLevel {
  Board board;
  int family = 0;
  int distance = 0;  // from the expected share of wins to the aim, as logits in thousandths
};

// A board drawn from the level's plan, before the rules are checked; nothing when it cannot be laid out.
std::optional<GeneratedLevel> drawBoard(int level, int attempt, int previousFamily) {
  Rng rng(levelSeed(level, attempt));
  const LevelPlan plan = planLevel(level, rng);
  const std::optional<Shape> shape = makeShape(plan.holes, previousFamily, rng);
  if (!shape) return std::nullopt;
  Board board = shape->board;
  if (!placeLayers(board, plan, rng) || !placeEffects(board, plan, rng) || !matchesIntro(board, level))
    return std::nullopt;
  return GeneratedLevel{board, shape->family, 0};
}

// The shape families of the last kFamilyMemory levels.
class RecentFamilies {
 public:
  void add(int family) {
    order_.push_back(family);
    ++uses_[static_cast<std::size_t>(family)];
    if (order_.size() > kFamilyMemory) {
      --uses_[static_cast<std::size_t>(order_.front())];
      order_.pop_front();
    }
  }
  int uses(int family) const { return uses_[static_cast<std::size_t>(family)]; }
  int last() const { return order_.empty() ? -1 : order_.back(); }

 private:
  std::deque<int> order_;
  std::array<int, kShapes.size()> uses_{};
};

// An introduction level takes its first board that meets the rules. Any other level draws boards
// until kCandidates of them meet the rules and keeps the one nearest its aim, a shape used lately
// counting as farther.
std::optional<GeneratedLevel> generateLevel(int level, const RecentFamilies& recent) {
  const int aim = logitOfShare(aimOf(level));
  std::optional<GeneratedLevel> best;
  int bestCost = 0;
  int candidates = 0;
  for (int attempt = 0; attempt < kAttemptsPerLevel && candidates < kCandidates; ++attempt) {
    std::optional<GeneratedLevel> drawn = drawBoard(level, attempt, recent.last());
    if (!drawn || !arcadeProblems(drawn->board).empty()) continue;
    if (isIntroLevel(level)) return drawn;
    ++candidates;
    drawn->distance = std::abs(expectedWinLogit(drawn->board) - aim);
    const int cost = drawn->distance + kFamilyRepeatCost * recent.uses(drawn->family);
    if (!best || cost < bestCost) {
      best = drawn;
      bestCost = cost;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Playtest. tools/bot_runner plays every level at a person's pace, five seeds each. A level that no
// seed won is listed here with a number of ease steps. A step keeps the board's shape (so the levels
// after it stay as they are) and takes the highest lock, one ice and a quarter of the layers away,
// the layers from the thickest of the cells that few lines reach first.
// ---------------------------------------------------------------------------------------------
struct Ease {
  int level;
  int steps;
};

// clang-format off
constexpr std::array<Ease, 14> kPlaytestEase{{
    {1064, 1},
    {1091, 1},
    {1294, 1},
    {1555, 1},
    {1893, 1},
    {1913, 1},
    {2013, 1},
    {2202, 1},
    {2207, 1},
    {2208, 1},
    {2364, 1},
    {2398, 1},
    {2472, 1},
    {2477, 1},
}};
// clang-format on

int easeStepsOf(int level) {
  for (const Ease& e : kPlaytestEase) {
    if (e.level == level) return e.steps;
  }
  return 0;
}

void setCell(Board& board, int x, int y, int type, int effect) {
  board.set(x, y, effect == 0 ? type : type * 10 + effect);
}

// The highest lock, or the first ice in row order from the top.
void removeOneEffect(Board& board, int effect) {
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (board.effect(x, y) != effect) continue;
      setCell(board, x, y, board.type(x, y), 0);
      return;
    }
  }
}

// One layer off the heaviest of the cells that few lines reach, else off the heaviest cell, `count`
// times; a layered cell stays layered.
void peelLayers(Board& board, int count) {
  for (int i = 0; i < count; ++i) {
    Place pick{-1, -1};
    int pickWeight = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        if (board.type(x, y) <= 2) continue;
        const int weight = board.type(x, y) + (lineReach(board, x, y) <= kHardReach ? 10 : 0);
        if (weight > pickWeight) {
          pickWeight = weight;
          pick = {x, y};
        }
      }
    }
    if (pick.x < 0) return;
    setCell(board, pick.x, pick.y, board.type(pick.x, pick.y) - 1, board.effect(pick.x, pick.y));
  }
}

Board eased(Board board, int steps) {
  for (int step = 0; step < steps; ++step) {
    removeOneEffect(board, kLock);
    removeOneEffect(board, kIce);
    peelLayers(board, measure(board).layers / 4);
  }
  return board;
}

// ---------------------------------------------------------------------------------------------
// Files and reports.
// ---------------------------------------------------------------------------------------------
namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

struct WorldTotals {
  int boards = 0;
  long cells = 0;
  long layered = 0;
  long layers = 0;
  long locks = 0;
  long ice = 0;
  int fewestLayers = 1000;
  int mostLayers = 0;
  int topType = 1;
  long firstLayers = 0;  // first 100 levels of the world
  long lastLayers = 0;   // last 100 levels of the world
  int fewestFills = kMoveFills;
  double aim = 0;       // sum of the levels' aims, percent
  double expected = 0;  // sum of the boards' expected shares of wins, percent

  void addShares(int level, const Board& board) {
    aim += aimOf(level) / 100.0;
    expected += 100.0 / (1.0 + std::exp(-expectedWinLogit(board) / 1000.0));
  }

  void add(const BoardStats& stats, int indexInWorld, int fills) {
    ++boards;
    fewestFills = std::min(fewestFills, fills);
    cells += stats.cells;
    layered += stats.layered;
    layers += stats.layers;
    locks += stats.locks;
    ice += stats.ice;
    fewestLayers = std::min(fewestLayers, stats.layers);
    mostLayers = std::max(mostLayers, stats.layers);
    topType = std::max(topType, stats.topType);
    if (indexInWorld < 100) firstLayers += stats.layers;
    if (indexInWorld >= kLevelsPerWorld - 100) lastLayers += stats.layers;
  }
};

std::string average(long sum, int count, int decimals = 1) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << (count == 0 ? 0.0 : static_cast<double>(sum) / count);
  return out.str();
}

std::string column(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Averages per world; "fills" is the fewest of the 31 test fills with a move on any board; "aim" and
// "expect" the share of person-paced wins aimed at and expected from the boards, in percent.
void printWorldSummary(const std::array<WorldTotals, 5>& worlds) {
  std::cout << "world  cells  holes  layered  layers  min-max  first100  last100  topType  locks   ice  fills"
               "   aim  expect\n";
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    const WorldTotals& t = worlds[w];
    if (t.boards == 0) continue;
    const long holes = static_cast<long>(t.boards) * kPlaces - t.cells;
    const int hundred = std::min(t.boards, 100);
    std::cout << column(std::to_string(w + 1), 5) << column(average(t.cells, t.boards), 7)
              << column(average(holes, t.boards), 7) << column(average(t.layered, t.boards), 9)
              << column(average(t.layers, t.boards), 8)
              << column(std::to_string(t.fewestLayers) + "-" + std::to_string(t.mostLayers), 9)
              << column(average(t.firstLayers, hundred), 10) << column(average(t.lastLayers, hundred), 9)
              << column(std::to_string(t.topType), 9) << column(average(t.locks, t.boards, 2), 7)
              << column(average(t.ice, t.boards, 2), 6) << column(std::to_string(t.fewestFills), 7)
              << column(average(std::lround(10 * t.aim), t.boards * 10), 6)
              << column(average(std::lround(10 * t.expected), t.boards * 10), 8) << "\n";
  }
}

std::vector<std::string> fileProblems(const fs::path& path, bool classic, std::optional<Board>& board) {
  const std::optional<std::string> text = readFile(path);
  if (!text) return {"missing or unreadable"};
  std::string error;
  board = parseLevel(*text, error);
  if (!board) return {"does not load: " + error};
  std::vector<std::string> problems;
  if (const std::string layout = layoutProblem(*text); !layout.empty()) problems.push_back(layout);
  append(problems, classic ? classicProblems(*board) : arcadeProblems(*board));
  return problems;
}

void reportProblems(const fs::path& path, const std::vector<std::string>& problems) {
  std::cout << path.filename().string() << ":";
  for (std::size_t i = 0; i < problems.size(); ++i) std::cout << (i == 0 ? " " : "; ") << problems[i];
  std::cout << "\n";
}

// The things a player meets one at a time in the first levels.
struct Novelty {
  const char* name;
  bool (*in)(const BoardStats&);
};

constexpr std::array<Novelty, 5> kNovelties{{
    {"layered cells", [](const BoardStats& s) { return s.layered > 0; }},
    {"holes", [](const BoardStats& s) { return s.cells < kPlaces; }},
    {"cells of two layers", [](const BoardStats& s) { return s.topType >= 3; }},
    {"locks", [](const BoardStats& s) { return s.locks > 0; }},
    {"ice", [](const BoardStats& s) { return s.ice > 0; }},
}};

using FirstLevels = std::array<int, kNovelties.size()>;  // 0: not met

void noteFirsts(FirstLevels& firsts, const BoardStats& stats, int level) {
  for (std::size_t i = 0; i < kNovelties.size(); ++i) {
    if (firsts[i] == 0 && kNovelties[i].in(stats)) firsts[i] = level;
  }
}

// Where the introduction table brings in each thing.
FirstLevels plannedFirsts() {
  FirstLevels firsts{};
  for (int level = 1; isIntroLevel(level); ++level) {
    const IntroLevel& intro = kIntroLevels[static_cast<std::size_t>(level - 1)];
    BoardStats stats;
    stats.cells = kPlaces - intro.holes;
    stats.layered = intro.layers > 0 ? 1 : 0;
    stats.topType = intro.topType;
    stats.locks = intro.locks;
    stats.ice = intro.ice;
    noteFirsts(firsts, stats, level);
  }
  return firsts;
}

// Each thing first comes on a level of its own, the one the introduction table says.
std::vector<std::string> firstsProblems(const FirstLevels& firsts) {
  std::vector<std::string> problems;
  const FirstLevels planned = plannedFirsts();
  for (std::size_t i = 0; i < kNovelties.size(); ++i) {
    const std::string name = kNovelties[i].name;
    if (firsts[i] != planned[i])
      problems.push_back(name + " first at level " + std::to_string(firsts[i]) + ", planned for " +
                         std::to_string(planned[i]));
    for (std::size_t j = 0; j < i; ++j) {
      if (firsts[i] != 0 && firsts[i] == firsts[j])
        problems.push_back(name + " and " + kNovelties[j].name + " both first at level " + std::to_string(firsts[i]));
    }
  }
  return problems;
}

void printFirsts(const FirstLevels& firsts) {
  std::cout << "first level with:";
  for (std::size_t i = 0; i < kNovelties.size(); ++i)
    std::cout << (i == 0 ? " " : ", ") << kNovelties[i].name << " " << firsts[i];
  std::cout << "\n";
}

int checkMaps(const fs::path& dir) {
  int bad = 0;
  std::array<WorldTotals, 5> worlds;
  FirstLevels firsts{};
  for (int level = 1; level <= kLevelCount; ++level) {
    const fs::path path = dir / (std::to_string(level) + ".txt");
    std::optional<Board> board;
    const std::vector<std::string> problems = fileProblems(path, false, board);
    if (!problems.empty()) {
      ++bad;
      reportProblems(path, problems);
    } else {
      noteFirsts(firsts, measure(*board), level);
      WorldTotals& world = worlds[static_cast<std::size_t>((level - 1) / kLevelsPerWorld)];
      world.add(measure(*board), (level - 1) % kLevelsPerWorld, fillsWithMove(*board, kArcadeKinds));
      world.addShares(level, *board);
    }
  }
  const fs::path classicPath = dir / "classic.txt";
  std::optional<Board> classic;
  if (const std::vector<std::string> problems = fileProblems(classicPath, true, classic); !problems.empty()) {
    ++bad;
    reportProblems(classicPath, problems);
  }
  printWorldSummary(worlds);
  printFirsts(firsts);
  for (const std::string& problem : firstsProblems(firsts)) {
    ++bad;
    std::cout << "introduction: " << problem << "\n";
  }
  std::cout << "checked " << kLevelCount + 1 << " boards in " << dir.string() << ": " << bad << " bad\n";
  return bad == 0 ? 0 : 1;
}

struct MapFile {
  std::string name;  // without ".txt"
  std::string text;
};

// Every board as the program writes it, Arcade levels first, then classic; nothing when a level fails.
std::optional<std::vector<MapFile>> generateMaps(std::map<std::string, int>& familyUse) {
  std::vector<MapFile> files;
  RecentFamilies recent;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::optional<GeneratedLevel> generated = generateLevel(level, recent);
    if (!generated) {
      std::cerr << "level " << level << ": no board meets the rules after " << kAttemptsPerLevel << " attempts\n";
      return std::nullopt;
    }
    recent.add(generated->family);
    const Board board = eased(generated->board, easeStepsOf(level));
    if (const std::vector<std::string> problems = arcadeProblems(board); !problems.empty()) {
      std::cerr << "level " << level << ": the eased board breaks a rule: " << problems.front() << "\n";
      return std::nullopt;
    }
    ++familyUse[kShapes[static_cast<std::size_t>(generated->family)].name];
    files.push_back({std::to_string(level), toText(board)});
  }
  files.push_back({"classic", toText(classicBoard())});
  return files;
}

int writeMaps(const fs::path& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    std::cerr << "cannot create " << dir.string() << ": " << error.message() << "\n";
    return 1;
  }
  std::map<std::string, int> familyUse;
  const std::optional<std::vector<MapFile>> files = generateMaps(familyUse);
  if (!files) return 1;
  for (const MapFile& file : *files) {
    if (!writeFile(dir / (file.name + ".txt"), file.text)) {
      std::cerr << "cannot write " << file.name << ".txt\n";
      return 1;
    }
  }
  std::cout << "shape families:";
  for (const auto& [name, count] : familyUse) std::cout << " " << name << " " << count << ";";
  std::cout << "\n";
  return checkMaps(dir);
}

// The boards in `dir` are exactly what this program writes, and pass the check.
int verifyMaps(const fs::path& dir) {
  std::map<std::string, int> familyUse;
  const std::optional<std::vector<MapFile>> files = generateMaps(familyUse);
  if (!files) return 1;
  int differ = 0;
  for (const MapFile& file : *files) {
    if (readFile(dir / (file.name + ".txt")) == file.text) continue;
    if (++differ <= 10) std::cout << file.name << ".txt differs from what the generator writes\n";
  }
  if (differ > 0) {
    std::cout << differ << " of " << files->size() << " boards in " << dir.string()
              << " are not the generator's; write them again: level_generator " << dir.string() << "\n";
    return 1;
  }
  std::cout << "all " << files->size() << " boards in " << dir.string() << " are the generator's\n";
  return checkMaps(dir);
}

// ---------------------------------------------------------------------------------------------
// Fitting kWinModel to playtests: --fit takes pairs of a maps folder and a bot_runner --results file
// of games played on those boards, and prints the model that fits the wins best (a logistic
// regression of each level's wins out of its games), with how well it and kWinModel fit them.
// ---------------------------------------------------------------------------------------------
struct Outcome {
  int games = 0;
  int wins = 0;
};

// The number after `"key":` in one object of a results file, or -1; true and false read as 1 and 0.
int fieldOf(const std::string& object, const std::string& key) {
  const std::size_t at = object.find("\"" + key + "\"");
  if (at == std::string::npos) return -1;
  std::size_t value = object.find(':', at);
  if (value == std::string::npos) return -1;
  value = object.find_first_not_of(" \t\r\n", value + 1);
  if (value == std::string::npos) return -1;
  if (object.compare(value, 4, "true") == 0) return 1;
  if (object.compare(value, 5, "false") == 0) return 0;
  return std::atoi(object.c_str() + value);
}

// bot_runner --results: an array of flat objects, one per game, with "level" and "won".
std::optional<std::map<int, Outcome>> readOutcomes(const fs::path& path) {
  const std::optional<std::string> text = readFile(path);
  if (!text) return std::nullopt;
  std::map<int, Outcome> outcomes;
  for (std::size_t open = text->find('{'); open != std::string::npos; open = text->find('{', open + 1)) {
    const std::size_t close = text->find('}', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string object = text->substr(open, close - open);
    const int level = fieldOf(object, "level");
    const int won = fieldOf(object, "won");
    if (level < 1 || level > kLevelCount || won < 0) return std::nullopt;
    ++outcomes[level].games;
    outcomes[level].wins += won;
  }
  return outcomes;
}

struct Sample {
  std::array<double, kWinMeasures.size()> measures;
  Outcome outcome;
};

double logistic(double logit) { return 1 / (1 + std::exp(-logit)); }

// Gradient ascent on the log-likelihood, on measures scaled to mean 0 and spread 1.
std::vector<double> fitLogistic(const std::vector<Sample>& samples) {
  const std::size_t n = kWinMeasures.size();
  std::vector<double> mean(n), spread(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (const Sample& s : samples) mean[i] += s.measures[i] / samples.size();
    for (const Sample& s : samples) spread[i] += (s.measures[i] - mean[i]) * (s.measures[i] - mean[i]) / samples.size();
    spread[i] = spread[i] > 0 ? std::sqrt(spread[i]) : 1;
  }
  std::vector<double> w(n + 1);  // w[n]: intercept
  double games = 0;
  for (const Sample& s : samples) games += s.outcome.games;
  for (int round = 0; round < 4000; ++round) {
    std::vector<double> gradient(n + 1);
    for (const Sample& s : samples) {
      double logit = w[n];
      for (std::size_t i = 0; i < n; ++i) logit += w[i] * (s.measures[i] - mean[i]) / spread[i];
      const double miss = s.outcome.wins - s.outcome.games * logistic(logit);
      for (std::size_t i = 0; i < n; ++i) gradient[i] += miss * (s.measures[i] - mean[i]) / spread[i];
      gradient[n] += miss;
    }
    for (std::size_t i = 0; i <= n; ++i) w[i] += gradient[i] / games;
  }
  std::vector<double> model(n + 1);  // back to the measures' own units
  model[n] = w[n];
  for (std::size_t i = 0; i < n; ++i) {
    model[i] = w[i] / spread[i];
    model[n] -= model[i] * mean[i];
  }
  return model;
}

// Games won against the share expected, by tenths of the expected share.
void printCalibration(const char* name, const std::vector<Sample>& samples, const WinModel& model) {
  std::array<Outcome, 10> bins{};
  std::array<int, 10> levels{};
  for (const Sample& s : samples) {
    double logit = model.intercept;
    for (std::size_t i = 0; i < kWinMeasures.size(); ++i) logit += model.weights[i] * s.measures[i];
    const std::size_t bin = std::min<std::size_t>(9, static_cast<std::size_t>(10 * logistic(logit / 1000)));
    bins[bin].games += s.outcome.games;
    bins[bin].wins += s.outcome.wins;
    ++levels[bin];
  }
  std::cout << name << ": expected  levels  won\n";
  for (std::size_t b = 0; b < bins.size(); ++b) {
    if (bins[b].games == 0) continue;
    std::cout << column(std::to_string(10 * b) + "-" + std::to_string(10 * b + 10) + "%", 18)
              << column(std::to_string(levels[b]), 8)
              << column(average(1000L * bins[b].wins, bins[b].games * 10) + "%", 8) << "\n";
  }
}

int fitModel(const std::vector<std::string>& args) {
  std::vector<Sample> samples;
  for (std::size_t a = 0; a + 1 < args.size(); a += 2) {
    const std::optional<std::map<int, Outcome>> outcomes = readOutcomes(args[a + 1]);
    if (!outcomes) {
      std::cerr << "cannot read the games in " << args[a + 1] << "\n";
      return 1;
    }
    for (const auto& [level, outcome] : *outcomes) {
      std::string error;
      const std::optional<std::string> text = readFile(fs::path(args[a]) / (std::to_string(level) + ".txt"));
      const std::optional<Board> board = text ? parseLevel(*text, error) : std::nullopt;
      if (!board || isIntroLevel(level)) continue;
      Sample sample{{}, outcome};
      const WinMeasures m = winMeasures(*board);
      std::copy(m.begin(), m.end(), sample.measures.begin());
      samples.push_back(sample);
    }
  }
  if (samples.empty()) {
    std::cerr << "no games to fit\n";
    return 1;
  }
  const std::vector<double> fitted = fitLogistic(samples);
  WinModel model{static_cast<int>(std::lround(1000 * fitted.back())), {}};
  for (std::size_t i = 0; i < kWinMeasures.size(); ++i) model.weights[i] = static_cast<int>(std::lround(1000 * fitted[i]));
  std::cout << samples.size() << " levels; per unit of";
  for (std::size_t i = 0; i < kWinMeasures.size(); ++i) std::cout << (i == 0 ? " " : ", ") << kWinMeasures[i];
  std::cout << ":\nconstexpr WinModel kWinModel{" << model.intercept << ", {";
  for (std::size_t i = 0; i < model.weights.size(); ++i) std::cout << (i == 0 ? "" : ", ") << model.weights[i];
  std::cout << "}};\n";
  printCalibration("fitted", samples, model);
  printCalibration("kWinModel", samples, kWinModel);
  return 0;
}

// Three characters per place: " . " hole, " o " plain, " 3 " layered, " 3L" locked, " 3I" iced.
std::string cellPicture(const Board& board, int x, int y) {
  if (!board.hasCell(x, y)) return " . ";
  const int type = board.type(x, y);
  const int effect = board.effect(x, y);
  std::string picture(3, ' ');
  picture[1] = type == 1 ? 'o' : static_cast<char>('0' + type);
  if (effect == kLock) picture[2] = 'L';
  if (effect == kIce) picture[2] = 'I';
  return picture;
}

int showMaps(const fs::path& dir, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::optional<std::string> text = readFile(dir / (name + ".txt"));
    std::string error;
    const std::optional<Board> board = text ? parseLevel(*text, error) : std::nullopt;
    if (!board) {
      std::cout << name << ": cannot load " << error << "\n";
      continue;
    }
    const BoardStats stats = measure(*board);
    std::cout << name << ": cells " << stats.cells << ", layered " << stats.layered << ", layers " << stats.layers
              << ", locks " << stats.locks << ", ice " << stats.ice << "\n";
    for (int y = kRows - 1; y >= 0; --y) {
      std::cout << "   ";
      for (int x = 0; x < kColumns; ++x) std::cout << cellPicture(*board, x, y);
      std::cout << "\n";
    }
  }
  return 0;
}

int usage() {
  std::cerr << "usage: level_generator <maps dir>\n"
               "       level_generator --check <maps dir>\n"
               "       level_generator --verify <maps dir>\n"
               "       level_generator --fit <maps dir> <bot_runner results> [<maps dir> <results>]...\n"
               "       level_generator --show <maps dir> <level|classic>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) return writeMaps(args[0]);
  if (args.size() == 2 && args[0] == "--check") return checkMaps(args[1]);
  if (args.size() == 2 && args[0] == "--verify") return verifyMaps(args[1]);
  if (args.size() >= 3 && args.size() % 2 == 1 && args[0] == "--fit") return fitModel({args.begin() + 1, args.end()});
  if (args.size() >= 3 && args[0] == "--show") return showMaps(args[1], {args.begin() + 2, args.end()});
  return usage();
}
