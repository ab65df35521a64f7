#include "flow/DefaultLevelData.h"

#include "common/Player.h"

namespace {

// A run of levels sharing one background; it ends at `last` and starts right after the run before it.
struct BackgroundRun {
  int last;
  int background;
};

// Worlds 1 to 3 repeat the same 500-level pattern.
constexpr BackgroundRun kWorldPattern[] = {{24, 0},   {46, 3},   {48, 1},   {85, 2},   {101, 0},  {121, 1},
                                           {140, 2},  {181, 3},  {223, 2},  {241, 1},  {279, 0},  {500, 2}};

// World 4 has its own runs.
constexpr BackgroundRun kWorld4[] = {{1524, 0}, {1546, 3}, {1548, 1}, {1585, 2}, {1601, 0}, {1621, 1}, {1640, 2},
                                     {1681, 3}, {1723, 2}, {1741, 1}, {1776, 0}, {1798, 3}, {1800, 1}, {1837, 2},
                                     {1853, 0}, {1873, 1}, {1892, 2}, {1933, 3}, {1975, 2}, {1993, 1}, {2000, 0}};

constexpr int kLoadingDefault = 2;

template <class Runs>
int backgroundIn(const Runs& runs, int level) {
  for (const BackgroundRun& run : runs)
    if (level <= run.last) return run.background;
  return kLoadingDefault;
}

}  // namespace

int defaultLevelBackground(int level) {
  if (level < 1 || level > DEFAULT_LEVEL_COUNT) return kLoadingDefault;
  if (level <= 1500) return backgroundIn(kWorldPattern, (level - 1) % 500 + 1);
  return backgroundIn(kWorld4, level);
}

std::string buildDefaultLevelData() {
  std::string text;
  text.reserve(22001);
  Player record;
  for (int level = 1; level <= DEFAULT_LEVEL_COUNT; ++level) {
    record.Locked = level != 1;
    record.Background = defaultLevelBackground(level);
    text += record.ToSaveString();
  }
  return text;
}
