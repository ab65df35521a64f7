#pragma once
// The home screen's panels, built hidden: the settings (music and effects, the comfort switches, feedback),
// the question before a fresh start, and the feedback panel.
namespace eng {
class SceneObject;
}
class SoundMusicButtonControll;

namespace scenes {

struct HomePanels {
  eng::SceneObject* settings = nullptr;
  eng::SceneObject* restoreConfirm = nullptr;
  eng::SceneObject* feedback = nullptr;
};

// The sound settings controller sits on `canvas` (always shown), so the stored switches apply as the home
// screen starts; its toggles are in the settings panel. The panels get a canvas of their own, on top.
HomePanels buildHomePanels(eng::SceneObject& canvas);

}  // namespace scenes
