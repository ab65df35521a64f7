#pragma once
// Watches the sockets of the transfers in flight on a thread of its own and wakes the frame loop
// (wakeFrameLoop) as soon as one of them can be read or written, so that a still window sleeps while an
// answer is on its way. The frame loop owns the sockets and does all the reading; this only waits on them.
#include <poll.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class SocketWatch {
 public:
  SocketWatch() = default;
  ~SocketWatch();  // stops the thread
  SocketWatch(const SocketWatch&) = delete;
  SocketWatch& operator=(const SocketWatch&) = delete;

  // From the frame loop, after it has read what was ready: the sockets to watch from now on (empty: none).
  // One wake comes of each set at most: the frame that answers it gives the next.
  void watch(std::vector<pollfd> sockets);
  bool watching() const;  // a set is being watched (not yet woken for)

 private:
  void run();
  bool waitOn(std::vector<pollfd>& fds);
  void interrupt();  // a thread inside poll() comes out of it

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<pollfd> sockets_;
  bool fresh_ = false;    // sockets_ not yet taken by the thread
  bool waiting_ = false;  // the thread waits on sockets_
  bool stopping_ = false;
  bool broken_ = false;  // no pipe could be made: nothing is watched
  int pipe_[2] = {-1, -1};  // a byte in it ends the thread's poll()
  std::thread thread_;
};

}  // namespace eng
