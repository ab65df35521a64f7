#include "engine/image_decode_worker.h"

#include <SDL.h>

#include <atomic>

#include "engine/frame_wake.h"
#include "engine/sdl_image_library.h"

namespace eng {

struct ImageDecodeJobState {
  std::string bytes;
  ImageLimits limits;
  DecodedImage result;
  std::atomic<bool> done{false};  // set after result is written: seeing it true makes result safe to read
};

bool ImageDecodeJob::done() const { return state_ && state_->done.load(std::memory_order_acquire); }

DecodedImage ImageDecodeJob::take() {
  if (!done()) return {std::nullopt, "the picture is not decoded yet"};
  return std::move(state_->result);
}

ImageDecodeWorker::~ImageDecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

ImageDecodeJob ImageDecodeWorker::submit(std::string bytes, ImageLimits limits) {
  auto state = std::make_shared<ImageDecodeJobState>();
  state->bytes = std::move(bytes);
  state->limits = limits;
  if (!thread_.joinable()) {
    sdlImage();  // loaded (and its codecs set up) here, on the main thread, before the worker decodes
    thread_ = std::thread(&ImageDecodeWorker::run, this);
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(state);
  }
  wake_.notify_one();
  return ImageDecodeJob(std::move(state));
}

void ImageDecodeWorker::run() {
  for (;;) {
    std::shared_ptr<ImageDecodeJobState> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    if (job.use_count() == 1) continue;  // nobody waits for it any more
    job->result = decodeImageWithin(job->bytes, job->limits);
    job->bytes = std::string();
    job->done.store(true, std::memory_order_release);
    wakeFrameLoop();  // the frame that takes it runs now, not at the window's next timer
  }
  SDL_TLSCleanup();  // SDL keeps the error text of a thread it did not start until told
}

}  // namespace eng
