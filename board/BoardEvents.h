#pragma once
// The board's outbound interface: what it tells the game above it, and the little it asks. The board
// includes nothing of play/ or flow/; the play controller implements BoardEvents, the effect spawner
// BoardEffects and the level clock LevelEvents, and the play scene wires the three listeners. With nothing
// wired the board still builds, fills, drops and refills; it tells nobody and takes every board as playable.
#include "common/Cell.h"
#include "common/Ulti.h"
#include "engine/interface_ref.h"
#include "engine/math.h"

namespace eng {
class SceneObject;
}
class JewelObj;

// The play rules: lines, powers, cells and the star.
class BoardEvents {
 public:
  static inline eng::InterfaceRef<BoardEvents> listener;

  // The build made its cells; `layeredCells` of them have layers to clear before the star comes.
  virtual void layeredCellsCounted(int layeredCells) = 0;
  // A jewel found a line through its place at rest (its match check).
  virtual void lineFound(const JewelList& line, eng::SceneObject& jewel) = 0;
  // The star moved or landed: it may have reached the bottom of its column.
  virtual void starMoved() = 0;
  // A special jewel's power fires.
  virtual void powerFired(JewelObj& jewel, int power) = 0;
  // The stages of a destroyed jewel, in order: it left (x, y) and its cell lost a layer; 0.2 s later it
  // burst (after its power, if any); three frames later its object goes.
  virtual void jewelDestroyed(int x, int y) = 0;
  virtual void jewelBurst() = 0;
  virtual void jewelGone() = 0;
  // A layered cell became plain.
  virtual void layeredCellCleared() = 0;
  // The star stands on the board.
  virtual void starPlaced(JewelObj& star) = 0;
  // The refill is done: a bonus power or the star may be due.
  virtual void refillBonusPower() = 0;
  virtual void refillStar() = 0;

  // Whether the board as it stands offers a move (the fill draws again until it does).
  virtual bool boardHasMove() = 0;
  // The last search found no move: the jewels keep still.
  virtual bool noMoveFound() const = 0;
  // The level is being played (not paused, won or lost).
  virtual bool playing() const = 0;

 protected:
  ~BoardEvents() = default;
};

// The look of what happens on the board.
class BoardEffects {
 public:
  static inline eng::InterfaceRef<BoardEffects> listener;

  // The mark of broken jewels under place (x, y), made anew.
  virtual void crashMarkAt(int x, int y) = 0;
  // An ordinary jewel of `kind` broke at world position `at`.
  virtual void jewelCrashed(int kind, eng::Vec3 at) = 0;
  // A destroyed jewel scores at `at`; then its combo is kept alive.
  virtual void jewelScored(eng::Vec3 at) = 0;
  virtual void comboKept() = 0;
  // A special jewel of `power` was made; a refill jewel became a TIME jewel.
  virtual void specialJewelMade(eng::SceneObject& jewel, int power) = 0;
  virtual void timeJewelMade(eng::SceneObject& jewel) = 0;
  // The lock or ice of `cell` (still in its CellEffect) broke.
  virtual void cellEffectRemoved(const Cell& cell) = 0;

 protected:
  ~BoardEffects() = default;
};

// The level flow: the screen, the skip of an unplayable board, the rebuild's end.
class LevelEvents {
 public:
  static inline eng::InterfaceRef<LevelEvents> listener;

  // The board was built and shown (or skipped).
  virtual void boardShown() = 0;
  // No board with a move could be drawn: in Arcade the level counts as passed and the next one follows
  // (nextLevel).
  virtual void levelSkipped() = 0;
  virtual void nextLevel() = 0;
  // A Classic board has no move left (or none could be drawn): the climb goes on if the level's target is
  // reached, else the game is over.
  virtual void classicBoardWithoutMove() = 0;
  // The board without a move was drawn anew: play goes on.
  virtual void respawnFinished() = 0;

 protected:
  ~LevelEvents() = default;
};
