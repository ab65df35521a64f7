#pragma once
// Board coordinates: column x 0..6 from the left, row y 0..8 from the bottom. Every board grid is
// indexed [x][y]; place (x, y) sits at local position (x, y) of the board's layers.
#include <array>

#include "engine/math.h"

inline constexpr int kBoardColumns = 7;
inline constexpr int kBoardRows = 9;

template <class T>
using Grid = std::array<std::array<T, kBoardRows>, kBoardColumns>;

struct BoardPlace {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const BoardPlace&) const = default;
};

inline constexpr bool onBoard(int x, int y) { return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows; }

// Places travel as float pairs holding whole numbers; integers are taken by truncation toward zero.
inline constexpr BoardPlace toPlace(eng::Vec2 p) { return {int(p.x), int(p.y)}; }
inline constexpr BoardPlace toPlace(eng::Vec3 p) { return {int(p.x), int(p.y)}; }
inline constexpr eng::Vec2 toVec(BoardPlace p) { return {float(p.x), float(p.y)}; }

// Calls f(x, y) for x from 0 to 6 (outer) and y from 0 to 8 (inner).
template <class F>
void forEachColumnMajor(F&& f) {
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y) f(x, y);
}

// Calls f(x, y) for y from 0 to 8 (outer) and x from 0 to 6 (inner).
template <class F>
void forEachRowMajor(F&& f) {
  for (int y = 0; y < kBoardRows; ++y)
    for (int x = 0; x < kBoardColumns; ++x) f(x, y);
}
