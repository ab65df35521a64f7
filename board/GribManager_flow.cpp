// The board build's word to the level flow: the screen hit, the level-skip path and the next level.
#include "board/BoardEvents.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "common/PlayMode.h"
#include "engine/log.h"

void GribManager::hitPlayScreen() {
  if (LevelEvents* level = LevelEvents::listener.get()) level->boardShown();
}

void GribManager::openNextLevel() {
  if (LevelEvents* level = LevelEvents::listener.get()) level->nextLevel();
}

// No board with a move in 31 draws. Arcade counts the level as passed; Classic has no level list to write
// to, so the climb ends as when no move is left.
void GribManager::LevelSkip() {
  if (!isArcadeMode()) {
    eng::Log::info("No board with a move could be drawn: the Classic game is over");
    if (JewelSpawner* spawner = JewelSpawner::spawn.get()) spawner->RemakeGrib();  // never shown
    if (LevelEvents* level = LevelEvents::listener.get()) level->classicBoardWithoutMove();
    return;
  }
  if (LevelEvents* level = LevelEvents::listener.get()) level->levelSkipped();
  startRoutine(IENextLevel(), "IENextLevel");
}
