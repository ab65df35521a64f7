/*
 * Picks a wording by testing from the closest result to the farthest, so the first test that holds
 * wins and their order matters.
 */
#include "flow/LoseCheer.h"

namespace {

using namespace cheer;
constexpr const char* kAll[] = {kSoClose, kNearly, kClimbed, kProgress, kAnotherGo};

constexpr int kCloseRows = 2;  // a star this few rows above its goal was nearly down

const char* arcadeCheer(const LevelProgress& p) {
  if (p.starRowsToGo >= 0 && p.starRowsToGo <= kCloseRows) return kSoClose;
  if (p.starOut || p.starRowsToGo >= 0) return kNearly;
  // Half the layered cells cleared, without a division: 10 at the start and 5 left give 10 >= 10.
  if (p.layeredCells > 0 && 2 * (p.layeredCells - p.layeredLeft) >= p.layeredCells) return kProgress;
  return kAnotherGo;
}

const char* classicCheer(const LevelProgress& p) {
  // Nine tenths of the target: 900 of 1000 is close, 899 is not.
  if (p.target > 0 && 10 * p.score >= 9 * p.target) return kSoClose;
  if (p.level > 1) return kClimbed;
  if (p.target > 0 && 2 * p.score >= p.target) return kProgress;
  return kAnotherGo;
}

}  // namespace

const char* loseCheer(const LevelProgress& progress) {
  return progress.arcade ? arcadeCheer(progress) : classicCheer(progress);
}

std::span<const char* const> allLoseCheers() { return kAll; }
