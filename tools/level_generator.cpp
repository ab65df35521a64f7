// Writes and checks the level boards: assets/Maps/1.txt … 2500.txt (Arcade) and classic.txt.
//
//   level_generator <maps dir>                 write every board, then check what was written
//   level_generator --check <maps dir>         re-read every board and test it against the rules
//   level_generator --show <maps dir> <n>...   draw boards as text ("classic" is a valid name)
//
// Standard library only, so it also builds alone:
//   g++ -std=c++20 -O2 tools/level_generator.cpp -o /tmp/level_generator
// Same program, same output: every level draws from its own fixed seed.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Difficulty. One row per band of levels; each column gives its value at the band's first and
// last level, and levels in between are interpolated. Tune here.
//   layers     sum of (CellType - 1): jewels that must be destroyed on layered cells
//   topType    highest CellType on the board (2 = one layer)
//   holes      places without a cell
//   ice, locks effect counts (always on layered cells, see placeEffects)
//   lockTopRow locks only at this row or lower: the cells under a lock start empty
// ---------------------------------------------------------------------------------------------
struct Span {
  int first;
  int last;
};

struct Band {
  int firstLevel;
  int lastLevel;
  Span layers;
  Span topType;
  Span holes;
  Span ice;
  Span locks;
  int lockTopRow;
};

// clang-format off
constexpr std::array<Band, 6> kBands{{
    //  levels        layers      topType  holes      ice       locks   lockTopRow
    {   1,  100,   {  4,  24},  {2, 4},  { 1,  6},  {0,  1},  {0, 0},  0},
    { 101,  500,   { 24, 100},  {4, 6},  { 5, 11},  {1,  4},  {0, 3},  2},
    { 501, 1000,   {100, 180},  {6, 7},  { 9, 13},  {3,  6},  {2, 5},  3},
    {1001, 1500,   {180, 250},  {7, 8},  {11, 14},  {5,  8},  {4, 7},  4},
    {1501, 2000,   {250, 310},  {8, 9},  {12, 15},  {7,  9},  {6, 8},  5},
    {2001, 2500,   {310, 360},  {9, 9},  {13, 16},  {9, 11},  {7, 9},  5},
}};
// clang-format on

// Level-to-level variety around the table's values.
constexpr int kLayerJitterPercent = 12;
constexpr int kHoleJitter = 2;
constexpr int kEffectJitter = 1;

// Rules every Arcade board meets.
constexpr int kLevelCount = 2500;
constexpr int kLevelsPerWorld = 500;
constexpr int kMinCells = 30;
// Layers are not what holds a player back most: matches, special jewels and the energy bar's random clearing
// wear them fast, and TIME jewels top the clock up. Locks, ice and holes slow play far more.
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

int fillsWithMove(const Board& board, int kinds) {
  int count = 0;
  for (int fill = 0; fill < kMoveFills; ++fill) {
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
    const int good = fillsWithMove(board, kArcadeKinds);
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

void shapeArch(Holes& holes, Rng& rng) {
  const int half = rng.below(2);
  const int height = rng.between(1, 3);
  holes.cutRect(3 - half, 0, 3 + half, height - 1);
  const int corners = rng.below(3);
  cutCorner(holes, 0, corners);
  cutCorner(holes, 1, corners);
}

void shapeCup(Holes& holes, Rng& rng) {
  const int half = rng.below(2);
  const int height = rng.between(1, 3);
  holes.cutRect(3 - half, kRows - height, 3 + half, kRows - 1);
  const int corners = rng.below(3);
  cutCorner(holes, 2, corners);
  cutCorner(holes, 3, corners);
}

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
// What one level asks for, from the table plus a little variety.
// ---------------------------------------------------------------------------------------------
struct LevelPlan {
  int layers = 0;
  int topType = 2;
  int holes = 0;
  int ice = 0;
  int locks = 0;
  int lockTopRow = 0;
};

const Band& bandOf(int level) {
  for (const Band& band : kBands) {
    if (level <= band.lastLevel) return band;
  }
  return kBands.back();
}

int interpolate(Span span, const Band& band, int level) {
  const int steps = band.lastLevel - band.firstLevel;
  const int done = std::clamp(level - band.firstLevel, 0, steps);
  return steps == 0 ? span.first : (span.first * (steps - done) + span.last * done + steps / 2) / steps;
}

// A band that asks for an effect always gets at least one.
int jitterEffect(int base, Rng& rng) {
  return base == 0 ? 0 : std::max(1, base + rng.between(-kEffectJitter, kEffectJitter));
}

LevelPlan planLevel(int level, Rng& rng) {
  const Band& band = bandOf(level);
  LevelPlan plan;
  const int layers = interpolate(band.layers, band, level);
  const int layerJitter = std::max(1, layers * kLayerJitterPercent / 100);
  plan.layers = std::clamp(layers + rng.between(-layerJitter, layerJitter), 1, kMaxLayers);
  plan.topType = interpolate(band.topType, band, level);
  plan.holes = std::max(0, interpolate(band.holes, band, level) + rng.between(-kHoleJitter, kHoleJitter));
  plan.ice = jitterEffect(interpolate(band.ice, band, level), rng);
  plan.locks = jitterEffect(interpolate(band.locks, band, level), rng);
  plan.lockTopRow = band.lockTopRow;
  return plan;
}

// ---------------------------------------------------------------------------------------------
// Layered cells and effects.
// ---------------------------------------------------------------------------------------------

// Splits the layers over a number of cells, each between 1 and topType - 1 layers; highest first.
std::vector<int> splitLayers(const LevelPlan& plan, int minimumCells, Rng& rng) {
  const int perCell = std::max(1, plan.topType - 1);
  const int fewest = std::max({1, minimumCells, (plan.layers + perCell - 1) / perCell});
  const int cells = std::min(plan.layers, rng.between(fewest, fewest + std::max(1, plan.layers / 4)));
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
  const int look = rng.below(5);
  std::vector<std::pair<int, Place>> scored;
  for (Place p : cells) {
    int score = 0;
    if (look == 0) score = std::abs(p.x - centre.x) + std::abs(p.y - centre.y);  // a cluster
    if (look == 1) score = std::abs(p.y - row);                                  // a band across
    if (look == 2) score = p.y + rng.below(3);                                   // the lower part
    if (look == 3) score = (p.x + p.y) % 2;                                      // a chequer
    scored.push_back({score, p});                                                // else scattered
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = scored[i].second;
  return cells;
}

bool isFree(const Board& board, Place p) { return board.hasCell(p.x, p.y) && board.type(p.x, p.y) == 1; }

// Mirrored looks: equal neighbours in the sorted list go to a cell and its mirror image.
bool placeLayersMirrored(Board& board, const std::vector<int>& layers, Rng& rng) {
  std::vector<Place> order = cellsOf(board);
  rng.shuffle(order);
  std::size_t i = 0;
  while (i < layers.size()) {
    const bool pair = i + 1 < layers.size() && layers[i] == layers[i + 1];
    auto fits = [&](Place p) {
      const Place mirror{kColumns - 1 - p.x, p.y};
      if (!isFree(board, p)) return false;
      return pair ? p.x < 3 && isFree(board, mirror) : p.x == 3 || rng.chance(20);
    };
    const auto spot = std::find_if(order.begin(), order.end(), fits);
    if (spot == order.end()) return false;
    board.set(spot->x, spot->y, layers[i] + 1);
    if (pair) board.set(kColumns - 1 - spot->x, spot->y, layers[i] + 1);
    i += pair ? 2 : 1;
  }
  return true;
}

bool placeLayers(Board& board, const LevelPlan& plan, Rng& rng) {
  const std::vector<int> layers = splitLayers(plan, plan.ice + plan.locks, rng);
  if (static_cast<int>(layers.size()) > measure(board).cells) return false;
  if (rng.chance(35)) return placeLayersMirrored(board, layers, rng);
  const std::vector<Place> order = layerOrder(board, rng);
  for (std::size_t i = 0; i < layers.size(); ++i) board.set(order[i].x, order[i].y, layers[i] + 1);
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
};

std::optional<GeneratedLevel> generateLevel(int level, int previousFamily) {
  for (int attempt = 0; attempt < kAttemptsPerLevel; ++attempt) {
    Rng rng(levelSeed(level, attempt));
    const LevelPlan plan = planLevel(level, rng);
    const std::optional<Shape> shape = makeShape(plan.holes, previousFamily, rng);
    if (!shape) continue;
    Board board = shape->board;
    if (!placeLayers(board, plan, rng) || !placeEffects(board, plan, rng)) continue;
    if (arcadeProblems(board).empty()) return GeneratedLevel{board, shape->family};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Playtest. tools/bot_runner plays every level with the autoplay bot, three seeds each. A level that
// no seed won is listed here with a number of ease steps. A step keeps the board's shape (so the
// levels after it stay as they are) and takes the highest lock, one ice and a quarter of the layers
// away, the layers from the heaviest cells first.
// ---------------------------------------------------------------------------------------------
struct Ease {
  int level;
  int steps;
};

// clang-format off
constexpr std::array<Ease, 1> kPlaytestEase{{
    {2457, 1},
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

// One layer off the heaviest cell, `count` times; a layered cell stays layered.
void peelLayers(Board& board, int count) {
  for (int i = 0; i < count; ++i) {
    Place heaviest{-1, -1};
    int type = 2;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        if (board.type(x, y) > type) {
          type = board.type(x, y);
          heaviest = {x, y};
        }
      }
    }
    if (heaviest.x < 0) return;
    setCell(board, heaviest.x, heaviest.y, type - 1, board.effect(heaviest.x, heaviest.y));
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

// Averages per world; "fills" is the fewest of the 31 test fills with a move on any board.
void printWorldSummary(const std::array<WorldTotals, 5>& worlds) {
  std::cout << "world  cells  holes  layered  layers  min-max  first100  last100  topType  locks   ice  fills\n";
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
              << column(average(t.ice, t.boards, 2), 6) << column(std::to_string(t.fewestFills), 7) << "\n";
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

int checkMaps(const fs::path& dir) {
  int bad = 0;
  std::array<WorldTotals, 5> worlds;
  for (int level = 1; level <= kLevelCount; ++level) {
    const fs::path path = dir / (std::to_string(level) + ".txt");
    std::optional<Board> board;
    const std::vector<std::string> problems = fileProblems(path, false, board);
    if (!problems.empty()) {
      ++bad;
      reportProblems(path, problems);
    } else {
      worlds[static_cast<std::size_t>((level - 1) / kLevelsPerWorld)].add(
          measure(*board), (level - 1) % kLevelsPerWorld, fillsWithMove(*board, kArcadeKinds));
    }
  }
  const fs::path classicPath = dir / "classic.txt";
  std::optional<Board> classic;
  if (const std::vector<std::string> problems = fileProblems(classicPath, true, classic); !problems.empty()) {
    ++bad;
    reportProblems(classicPath, problems);
  }
  printWorldSummary(worlds);
  std::cout << "checked " << kLevelCount + 1 << " boards in " << dir.string() << ": " << bad << " bad\n";
  return bad == 0 ? 0 : 1;
}

int writeMaps(const fs::path& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    std::cerr << "cannot create " << dir.string() << ": " << error.message() << "\n";
    return 1;
  }
  std::map<std::string, int> familyUse;
  int previousFamily = -1;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::optional<GeneratedLevel> generated = generateLevel(level, previousFamily);
    if (!generated) {
      std::cerr << "level " << level << ": no board meets the rules after " << kAttemptsPerLevel << " attempts\n";
      return 1;
    }
    previousFamily = generated->family;
    const Board board = eased(generated->board, easeStepsOf(level));
    if (const std::vector<std::string> problems = arcadeProblems(board); !problems.empty()) {
      std::cerr << "level " << level << ": the eased board breaks a rule: " << problems.front() << "\n";
      return 1;
    }
    ++familyUse[kShapes[static_cast<std::size_t>(generated->family)].name];
    if (!writeFile(dir / (std::to_string(level) + ".txt"), toText(board))) {
      std::cerr << "cannot write level " << level << "\n";
      return 1;
    }
  }
  if (!writeFile(dir / "classic.txt", toText(classicBoard()))) {
    std::cerr << "cannot write classic.txt\n";
    return 1;
  }
  std::cout << "shape families:";
  for (const auto& [name, count] : familyUse) std::cout << " " << name << " " << count << ";";
  std::cout << "\n";
  return checkMaps(dir);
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
               "       level_generator --show <maps dir> <level|classic>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) return writeMaps(args[0]);
  if (args.size() == 2 && args[0] == "--check") return checkMaps(args[1]);
  if (args.size() >= 3 && args[0] == "--show") return showMaps(args[1], {args.begin() + 2, args.end()});
  return usage();
}
