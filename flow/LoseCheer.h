#pragma once
// The lose panel's few words, chosen by how close the lost level came: in Arcade how far the star objective
// got (the layered cells cleared, the star out and how far it still had to come down), in Classic the share
// of the level's target score reached and whether the player climbed any level at all.
#include <cstdint>
#include <span>

struct LevelProgress {
  bool arcade = true;
  int layeredCells = 0;   // Arcade: at the start
  int layeredLeft = 0;    // Arcade: still to clear
  bool starOut = false;   // Arcade: the star is on the board, or due at the next refill
  int starRowsToGo = -1;  // Arcade: rows it still had to come down; -1 while not on the board
  int64_t score = 0;      // Classic: the points of the level lost
  int64_t target = 0;     // Classic: the level's target score
  int level = 1;          // Classic: the level lost
};

namespace cheer {
inline constexpr const char* kSoClose = "So close! Try again?";
inline constexpr const char* kNearly = "Nearly there! Try again?";
inline constexpr const char* kClimbed = "What a climb!";
inline constexpr const char* kProgress = "Good progress! Try again?";
inline constexpr const char* kAnotherGo = "Have another go?";
}  // namespace cheer

const char* loseCheer(const LevelProgress& progress);
std::span<const char* const> allLoseCheers();  // every wording, so that each can be measured against its box
