#pragma once
// The base of every headless game test: the run's state reset before and after, an in-memory preference
// store, silent clips, a seeded random generator, a world stepped in 1/60 s frames, and the log captured.
// When the test ends its world is destroyed and the test fails if any object outlives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"

namespace testsupport {

inline constexpr float kFrame = 1.f / 60.f;

class GameTest : public ::testing::Test {
 public:
  explicit GameTest(uint32_t seed = 20240611);
  ~GameTest() override;

  void frame(float dt = kFrame);
  void frames(int n);
  void seconds(float s);  // as many frames as cover s
  // Steps until the condition holds or the time runs out; true if it held.
  template <class F>
  bool stepUntil(F&& condition, float maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60) + 1; ++i) {
      if (condition()) return true;
      frame();
    }
    return condition();
  }

  // Plays an input script (engine/input_script.h) into the frames, as a player would; the test fails when a
  // line cannot be played. One frame follows the last line, so that what it did has run.
  void playScript(const std::string& text, float maxSeconds = 60);

  eng::LogCapture log;  // outlives the world, whose teardown may still log

 private:
  std::unique_ptr<eng::World> ownWorld_;  // goes first when the test ends: nothing may outlive it

 public:
  eng::World& world;
  eng::Input input;

 protected:
  // Called after every frame (the play scene's board check).
  virtual void afterFrame() {}
};

}  // namespace testsupport
