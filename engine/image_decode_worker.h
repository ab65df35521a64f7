#pragma once
// Decodes pictures from outside on a thread of its own, so that no frame waits for one: the frame loop hands
// the bytes over and looks once a frame whether the picture is ready. The thread starts with the first
// picture and ends with the worker.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/image_decode.h"

namespace eng {

struct ImageDecodeJobState;

// One picture handed over. Copyable; dropping every copy lets the worker skip it if it has not begun.
class ImageDecodeJob {
 public:
  ImageDecodeJob() = default;
  bool done() const;
  // The result, once done(); moved out, so ask once.
  DecodedImage take();

 private:
  friend class ImageDecodeWorker;
  explicit ImageDecodeJob(std::shared_ptr<ImageDecodeJobState> state) : state_(std::move(state)) {}
  std::shared_ptr<ImageDecodeJobState> state_;
};

class ImageDecodeWorker {
 public:
  ImageDecodeWorker() = default;
  // Waits for the picture being decoded, if any; the ones still queued are dropped.
  ~ImageDecodeWorker();
  ImageDecodeWorker(const ImageDecodeWorker&) = delete;
  ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

  // From the main thread only.
  ImageDecodeJob submit(std::string bytes, ImageLimits limits);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ImageDecodeJobState>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
