#pragma once
// Makes a scene's pictures on a worker thread while the scene loads, so that no frame waits for a big one to
// be drawn. Each picture is handed to the sprite table in the frame after it is made; a picture shown before
// that is made in the frame as usual. Leaving the scene stops the worker after the picture in hand.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"

class OffFramePainter : public eng::Component {
 public:
  std::vector<eng::Sprite> pictures;  // set by the scene, made in this order
  // Made first: the pictures these show when the painter starts (one picked at random as its scene starts).
  std::vector<eng::Ref<eng::SpriteRenderer>> shownBy;

  ~OffFramePainter() override;
  // Every picture handed over (or made elsewhere meanwhile).
  bool finished() const { return started_ && left_ == 0; }

  double wakeAfter() const override { return left_ > 0 || !started_ ? 0 : eng::kNoWake; }

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Shared {
    std::mutex lock;
    std::vector<std::pair<eng::Sprite, eng::Image>> made;
    std::atomic<bool> stop{false};
  };
  void join();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
  size_t left_ = 0;
  bool started_ = false;
};
