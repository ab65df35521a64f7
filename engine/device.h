#pragma once
// What the game may know about the machine: model, system, network, screen.
#include <optional>
#include <string>

namespace eng {

// The DMI product name, or "Linux Desktop".
std::string deviceModel();
// Fixes the answer of deviceModel() (nullopt: read the machine again).
void setDeviceModelOverride(std::optional<std::string> model);
// e.g. "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
std::string operatingSystem();

// The readers behind them, on any file (tests point them elsewhere).
std::string readDeviceModel(const std::string& productNameFile);
std::string readOsPrettyName(const std::string& osReleaseFile);

// Seconds since this process was started by the system (before its libraries were loaded); negative when
// the system does not say.
double secondsSinceProcessStart();

// The CPUs this process may run on (its affinity mask, as taskset or a container sets it), at least 1.
int usableCpuCount();

// True when some non-loopback interface is up and has an address.
bool internetReachable();
// Fixes the answer of internetReachable() (nullopt: ask the system again).
void setReachabilityOverride(std::optional<bool> reachable);

struct ScreenSize {
  int width = 480;
  int height = 800;
  bool operator==(const ScreenSize&) const = default;
};
// The window's size in pixels, set by the window backend.
ScreenSize screenSize();
void setScreenSize(int width, int height);

}  // namespace eng
