/*
 * Draws pending sprites on one worker thread and passes them to the sprite registry from update().
 * start() gathers the jobs, the worker appends each finished image to the shared list under its
 * lock, and update() empties that list while counting left_ down. At zero it joins the thread and
 * disables the component.
 */
#include "scenes/off_frame_painter.h"

#include <functional>

OffFramePainter::~OffFramePainter() { join(); }

void OffFramePainter::start() {
  std::vector<std::pair<eng::Sprite, std::function<eng::Image()>>> jobs;
  std::vector<eng::Sprite> all;
  for (const eng::Ref<eng::SpriteRenderer>& r : shownBy)
    if (r) all.push_back(r->sprite);
  all.insert(all.end(), pictures.begin(), pictures.end());
  for (eng::Sprite sprite : all)
    if (auto make = eng::SpriteRegistry::pendingMaker(sprite.texture)) jobs.emplace_back(sprite, std::move(make));
  started_ = true;
  // Counted here because the move into the worker below empties jobs.
  left_ = jobs.size();
  if (jobs.empty()) return;
  worker_ = std::thread([shared = shared_, jobs = std::move(jobs)] {
    for (const auto& [sprite, make] : jobs) {
      if (shared->stop) return;
      eng::Image image = make();
      // Taken only after the drawing, so update() can swap the list while a picture is in
      // progress.
      std::lock_guard<std::mutex> hold(shared->lock);
      shared->made.emplace_back(sprite, std::move(image));
    }
  });
}

void OffFramePainter::update() {
  std::vector<std::pair<eng::Sprite, eng::Image>> made;
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    made.swap(shared_->made);
  }
  for (auto& [sprite, image] : made) {
    eng::SpriteRegistry::provide(sprite, std::move(image));  // refused when it was made in a frame meanwhile
    --left_;
  }
  if (left_ == 0) {
    join();
    setEnabled(false);
  }
}

void OffFramePainter::onDestroy() { join(); }

void OffFramePainter::join() {
  shared_->stop = true;
  if (worker_.joinable()) worker_.join();
}
