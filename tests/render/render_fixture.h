#pragma once
// A small world for drawing and UI tests: a 480 x 800 window, a camera at the origin showing 10 world units
// of height (80 pixels per unit), a canvas, and calls that step frames with a pointer.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "engine/world.h"

namespace render_test {

constexpr float kFrame = 1.f / 60.f;

inline eng::Sprite solidSprite(int w, int h, uint32_t argb = 0xFFFFFFFFu) {
  eng::Image image(w, h);
  for (auto& p : image.pixels) p = argb;
  return eng::SpriteRegistry::add(std::move(image));
}

class RenderWorld : public ::testing::Test {
 protected:
  RenderWorld() {
    auto& cam = world.createObject("Camera");
    cam.addComponent<eng::Camera>().orthographicSize = 5;
    canvas = &world.createObject("Canvas").addComponent<eng::Canvas>();
    eng::UiSystem::install(world);
  }

  eng::SceneObject& uiObject(const char* name, eng::Vec2 at, eng::SceneObject* parent = nullptr) {
    auto& o = world.createObject(name, parent ? parent : &canvas->object());
    o.localPosition = {at.x, at.y, 0};
    return o;
  }

  void frame() {
    world.step(kFrame, input, [&] { eng::buildDrawList(world, list); });
    input.nextFrame();
  }
  void press(eng::Vec2 screen) {
    input.press(screen);
    frame();
  }
  void moveTo(eng::Vec2 screen) {
    input.moveTo(screen);
    frame();
  }
  void release(eng::Vec2 screen) {
    input.release(screen);
    frame();
  }
  void tap(eng::Vec2 screen) {
    press(screen);
    release(screen);
  }

  eng::World world;
  eng::Input input;
  eng::Canvas* canvas = nullptr;
  eng::DrawList list;
};

}  // namespace render_test
