#pragma once
// The game's state that outlives every scene, in one place: the selection handed from the menus to the play
// scene, the level records every scene shares, how the next map opening was reached, the redraw count of the
// board being built and the second ad network's answers. The classes the game reads them through keep
// their names for them (PLayerInfo::MODE, DataLoader::MyData, GribManager::iCountReCreate, ...): those are
// references to the fields here. reset() puts everything back as at the start of the run.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Player.h"
#include "engine/ads/ad_event.h"

// How the next opening of a world map was reached.
enum class eTypeMoveFrome : int {
  MOVE_FROM_HOME = 0,
  MOVE_FROME_PLAY_NEXT = 1,
  MOVE_FROME_MAP_SWITCH_NEXT = 2,
  MOVE_FROME_MAP_SWITCH_PER = 3,
};

// A callback without arguments and without result.
using EventSecondaryRewardVideo = eng::ads::Event<>;

// The plain values: reset() assigns a fresh copy, so a field added here is reset with the others.
struct RunValues {
  // The selection (PLayerInfo).
  Player MapPlayer;            // the level being played
  uint8_t MODE = 0;            // 1 Arcade, 0 Classic
  int BACKGROUND = 0;          // MapPlayer.Background, copied when the play scene wakes
  int m_iLevelWinCount = 0;    // levels won since the app started

  // The level records and the map's frontier (DataLoader).
  std::vector<Player> MyData;  // index = Level - 1; empty until first loaded
  int m_iLastLevelOffline = 0;  // where the map camera starts
  int m_iCurrentLevel = 0;      // the frontier: the highest open level without stars

  // The map camera (CameraMovement).
  eTypeMoveFrome pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
  bool movement = false;  // the map was dragged during the press under way
  bool setstate = false;  // a button of the map is being pressed
  // The map's level and world switch buttons react only while this is set (DataLoader).
  bool enableclick = false;

  // The board build (GribManager): redraws of the current board for want of a move.
  int iCountReCreate = 0;
  // Why the level opened last cannot be played (its log line), empty when it could be read.
  std::string levelError;

  // Debug: the board's bookkeeping is checked every frame (--set debug_board_checks=true).
  bool boardInvariantChecks = false;
};

struct RunState : RunValues {
  // The second network's rewarded-video results (GameConfig); subscribers are called in the order they
  // subscribed.
  EventSecondaryRewardVideo OnSecondaryAdsFinished;
  EventSecondaryRewardVideo OnSecondaryAdsSkiped;
  EventSecondaryRewardVideo OnSecondaryAdsFailed;
  EventSecondaryRewardVideo OnSecondaryAdsNotReady;

  // Every value as at the start of the run, every subscription ended.
  static void reset();
};

// The one instance.
inline RunState runState;
