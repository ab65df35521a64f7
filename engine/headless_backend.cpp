// The headless backend: fixed steps as fast as the CPU allows, input from the caller, nothing drawn and no
// draw list built unless something asks for one (a test): the bot's games would spend half their time on
// lists nobody reads. Audio goes to the built-in silent device of engine/audio.h, which records what was
// played.
#include <memory>

#include "engine/backend.h"
#include "engine/draw_list.h"
#include "engine/world.h"

namespace eng {
namespace {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(float step, std::function<void(World&, Input&)> inject)
      : step_(step > 0 ? step : 1.f / 60.f), inject_(std::move(inject)) {}

  long run(World& world, const RunOptions& options) override {
    long frames = 0;
    double elapsed = 0;
    Input input;
    world_ = &world;
    while (!world.quitRequested()) {
      if (options.maxFrames >= 0 && frames >= options.maxFrames) break;
      if (options.maxSeconds >= 0 && elapsed >= options.maxSeconds - 1e-9) break;
      input.nextFrame();
      if (inject_) inject_(world, input);
      if (options.inject) options.inject(world, input);
      world.step(step_, input);
      ++frames;
      elapsed += step_;
      if (options.afterFrame) options.afterFrame(world);
    }
    return frames;
  }

  // Built when asked, from the world as the last frame left it.
  const DrawList* lastDrawList() const override {
    if (!world_) return nullptr;
    buildDrawList(*world_, list_);
    return &list_;
  }

 private:
  float step_;
  std::function<void(World&, Input&)> inject_;
  const World* world_ = nullptr;  // the world run last
  mutable DrawList list_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(float step, std::function<void(World&, Input&)> inject) {
  return std::make_unique<HeadlessBackend>(step, std::move(inject));
}

}  // namespace eng
