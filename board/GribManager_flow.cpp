// The board build's calls into the level flow: the screen hit, the level-skip path and the next level.
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/PlayMode.h"
#include "engine/log.h"
#include "flow/Timer.h"
#include "services/GameConfig.h"

void GribManager::hitPlayScreen() {
  if (GameConfig* config = GameConfig::Instance()) config->GAnalytic_HitScreen();
}

void GribManager::openNextLevel() {
  if (Timer* timer = Timer::timer.get()) timer->NextLevel_PlayScene();
}

// No board with a move in 31 draws. Arcade counts the level as passed; Classic has no level list to write
// to, so the climb ends as when no move is left.
void GribManager::LevelSkip() {
  if (!isArcadeMode()) {
    eng::Log::info("No board with a move could be drawn: the Classic game is over");
    if (JewelSpawner* spawner = JewelSpawner::spawn.get()) spawner->RemakeGrib();  // never shown
    if (Timer* timer = Timer::timer.get()) timer->Lost();
    return;
  }
  saveSkippedLevel();
  startRoutine(IENextLevel(), "IENextLevel");
}
