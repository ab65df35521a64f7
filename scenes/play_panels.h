#pragma once
// The modal panels of the play scene: pause, win, lose and revive. Each is built hidden under `canvas`,
// carries its component (PauseUI, WinUI, LoseUI, MenuReviveManager) and calls the level clock's buttons.
namespace eng {
class SceneObject;
}

namespace scenes {

eng::SceneObject& buildPausePanel(eng::SceneObject& canvas);
eng::SceneObject& buildWinPanel(eng::SceneObject& canvas);
// The rate menu over the win panel (the win panel builds it), hidden until the win panel shows it.
eng::SceneObject& buildRatePanel(eng::SceneObject& canvas);
eng::SceneObject& buildLosePanel(eng::SceneObject& canvas);
eng::SceneObject& buildRevivePanel(eng::SceneObject& canvas);

}  // namespace scenes
