#pragma once
// The HUD and panels of the play scene, on the UI canvas: score, level and best, the energy and time bars,
// the banners, the pause, win, lose, revive, help and hint-offer panels, and the level clock (Timer with
// TimerUpdate) and the selection (PLayerInfo), all wired. The board side's components take their part of
// PlayHud whole (wireEffectSpawner, wireSupporter); a part missing an object stops the scene build.
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
class World;
}  // namespace eng
class EffectSpawner;
class PLayerInfo;
class Supporter;
class Timer;
class TimerUpdate;

struct PlayHud {
  // Where the board must appear, in canvas design units (480 x 800, origin at the centre, y up): the HUD
  // leaves this rectangle free. 60 units per cell.
  static constexpr eng::Rect kBoardArea{-210.f, -270.f, 420.f, 540.f};

  eng::Ref<eng::SceneObject> canvas;  // the HUD canvas; the panels' canvas lies above it
  eng::Ref<eng::SceneObject> panelCanvas;

  // What EffectSpawner shows: the level, best and score texts and the energy bar.
  struct Scores {
    eng::Ref<eng::UiText> level;
    eng::Ref<eng::UiText> best;
    eng::Ref<eng::UiText> score;
    eng::Ref<eng::UiImage> energy;
  } scores;

  // The input blocker over the board (GameController::NoSelect, JewelSpawner::NoSelect): a world object
  // with a collider in front of the jewels, shown at start until play opens.
  eng::Ref<eng::SceneObject> noSelect;

  // What Supporter shows: the hint control's count and the two-page offer panel.
  struct Hints {
    eng::Ref<eng::UiButton> button;
    eng::Ref<eng::UiText> txHint;
    eng::Ref<eng::SceneObject> objMenuAskHint;
    eng::Ref<eng::SceneObject> objTxContain1;
    eng::Ref<eng::SceneObject> objBtnNoThank1;
    eng::Ref<eng::SceneObject> objBtnYes1;
    eng::Ref<eng::SceneObject> objTxContain2;
    eng::Ref<eng::SceneObject> objBtnOk2;
  } hints;

  // The level clock and the selection, and the objects they show.
  eng::Ref<Timer> timer;
  eng::Ref<TimerUpdate> timerUpdate;
  eng::Ref<PLayerInfo> playerInfo;
  eng::Ref<eng::SceneObject> pausePanel;
  eng::Ref<eng::SceneObject> winPanel;
  eng::Ref<eng::SceneObject> losePanel;
  eng::Ref<eng::SceneObject> revivePanel;
  eng::Ref<eng::SceneObject> helpPanel;
  eng::Ref<eng::SceneObject> powerHelpPanel;  // a special jewel's page, the first time one is made
  eng::Ref<eng::SceneObject> nomove;
  eng::Ref<eng::SceneObject> levelComplete;
  eng::Ref<eng::SceneObject> bonusTime;
};

PlayHud buildPlayHud(eng::World& world);

// The effect spawner and the move finder take their part of the HUD; a missing object is a SceneError.
void wireEffectSpawner(EffectSpawner& effects, const PlayHud::Scores& scores);
void wireSupporter(Supporter& finder, const PlayHud::Hints& hints);
