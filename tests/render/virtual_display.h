#pragma once
// A virtual X server for one test. Xvfb chooses a free display number itself and says which once it accepts
// clients, so tests running at once (here or in another build) never race for a number or share a server.
#include <sys/types.h>

#include <string>

namespace render_test {

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when no server could be started (Xvfb not installed).
  const std::string& display() const { return display_; }

 private:
  pid_t server_ = -1;
  std::string display_;
};

}  // namespace render_test
