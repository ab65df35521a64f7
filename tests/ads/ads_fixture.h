#pragma once
// A headless world for the ad networks: a camera, the UI input, a full-screen collider that counts the
// presses reaching the game, and what steps frames and tap the networks' buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "engine/ui_tree.h"
#include "engine/world.h"
#include "tests/support/ad_settings.h"

namespace ads_test {

constexpr float kFrame = 1.f / 60.f;

// Stands for the game under the ads: counts the presses that reach it.
class GameSurface : public eng::Component {
 public:
  int presses = 0;
  void onPointerDown() override { ++presses; }
};

using testsupport::resetAdSettings;

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld() {
    resetAdSettings();
    world.createObject("Camera").addComponent<eng::Camera>();
    auto& game = world.createObject("Game");
    eng::Collider2D::box(game, {100, 100});
    surface = &game.addComponent<GameSurface>();
    eng::UiSystem::install(world);
  }
  ~AdsWorld() override { resetAdSettings(); }

  void frame() {
    world.step(kFrame, input);
    input.nextFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames covering at least `s` seconds.
  void runSeconds(float s) { frames(int(std::ceil(s / kFrame)) + 1); }

  void tap(eng::Vec2 screen) {
    input.press(screen);
    frame();
    input.release();
    frame();
  }
  // Taps the middle of the first active object of that name; false when there is none on screen.
  bool tapElement(const char* name) {
    eng::SceneObject* o = world.find(name);
    if (!o) return false;
    eng::PixelRect r = eng::uiScreenRect(*o);
    if (r.w <= 0 || r.h <= 0) return false;
    tap({r.x + r.w / 2, r.y + r.h / 2});
    return true;
  }
  // Whether a tap in the middle of the screen reaches the game.
  bool gameTakesPress() {
    int before = surface->presses;
    tap({240, 400});
    return surface->presses > before;
  }
  bool shown(const char* overlay) const { return world.find(overlay) != nullptr; }

  eng::World world;
  eng::Input input;
  GameSurface* surface = nullptr;
};

}  // namespace ads_test
