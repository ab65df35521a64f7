#include "engine/socket_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/frame_wake.h"
#include "engine/log.h"

namespace eng {
namespace {

bool sameSockets(const std::vector<pollfd>& a, const std::vector<pollfd>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const pollfd& x, const pollfd& y) { return x.fd == y.fd && x.events == y.events; });
}

}  // namespace

SocketWatch::~SocketWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  interrupt();
  if (thread_.joinable()) thread_.join();
  for (int end : pipe_)
    if (end >= 0) close(end);
}

void SocketWatch::interrupt() {
  if (pipe_[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(pipe_[1], &byte, 1);  // a full pipe already interrupts
}

bool SocketWatch::watching() const {
  std::lock_guard lock(mutex_);
  return !sockets_.empty() && (fresh_ || waiting_);
}

void SocketWatch::watch(std::vector<pollfd> sockets) {
  if (!thread_.joinable() && !sockets.empty()) {
    if (broken_) return;
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
      broken_ = true;
      Log::warning("HTTP: the sockets cannot be watched (no pipe); a pending request keeps the window awake");
      return;
    }
    thread_ = std::thread(&SocketWatch::run, this);
  }
  {
    std::lock_guard lock(mutex_);
    if ((fresh_ || waiting_) && sameSockets(sockets, sockets_)) return;  // already watched
    if (sockets.empty() && sockets_.empty()) return;
    sockets_ = std::move(sockets);
    fresh_ = true;
  }
  changed_.notify_one();
  interrupt();
}

// Until a socket is ready, another set comes or the watch ends; true for a ready socket.
bool SocketWatch::waitOn(std::vector<pollfd>& fds) {
  fds.push_back({pipe_[0], POLLIN, 0});
  for (;;) {
    int n = poll(fds.data(), nfds_t(fds.size()), -1);
    char drain[64];
    while (read(pipe_[0], drain, sizeof drain) > 0) {
    }
    if (n < 0 && errno != EINTR) return true;  // let the frame find out what is wrong
    if (n > 0 && std::any_of(fds.begin(), fds.end() - 1, [](const pollfd& p) { return p.revents != 0; })) return true;
    std::lock_guard lock(mutex_);
    if (stopping_ || fresh_) return false;  // else a byte of an earlier change: wait on
  }
}

void SocketWatch::run() {
  for (;;) {
    std::vector<pollfd> fds;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || fresh_; });
      if (stopping_) return;
      fds = sockets_;
      fresh_ = false;
      waiting_ = !fds.empty();
    }
    if (fds.empty()) continue;
    const bool ready = waitOn(fds);
    {
      std::lock_guard lock(mutex_);
      waiting_ = false;
    }
    if (ready) wakeFrameLoop();  // the frame reads them, then hands the next set
  }
}

}  // namespace eng
