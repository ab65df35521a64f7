/*
 * Answers questions about the machine from Linux's own files and system calls. Overrides for the
 * model and for reachability win while set; otherwise the system is asked afresh on each call. The
 * screen size is only remembered from the last accepted setScreenSize. A file that cannot be read
 * acts like an empty one, which leads to the fallback answers.
 */
#include "engine/device.h"

#include <ifaddrs.h>
#include <sched.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/log.h"

namespace eng {
namespace {
std::optional<bool> g_reachability;
std::optional<std::string> g_deviceModel;
ScreenSize g_screen;

std::string trimmed(std::string_view s) {
  const char* space = " \t\r\n";
  size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(space) - first + 1));
}

// Board makers often leave these in the DMI table; they name no device.
bool isPlaceholder(std::string_view name) {
  // The match is exact, case included, hence the two spellings of one phrase. An empty name counts
  // as well, so a missing file ends up as the fallback model.
  constexpr std::array<std::string_view, 4> kPlaceholders = {"To Be Filled By O.E.M.", "To be filled by O.E.M.",
                                                             "System Product Name", "Default string"};
  return name.empty() || std::find(kPlaceholders.begin(), kPlaceholders.end(), name) != kPlaceholders.end();
}

// os-release values are shell-quoted: strip the quotes, undo backslash escapes.
std::string unquoted(std::string_view value) {
  // The size check keeps a lone quote from being taken as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // Skips the backslash so that the character after it is copied as it is; a backslash at the
    // very end escapes nothing and is kept.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

std::string kernelRelease() {
  utsname names{};
  return uname(&names) == 0 ? std::string(names.release) : std::string();
}

bool hasAddress(const ifaddrs& entry) {
  // getifaddrs may leave ifa_addr null, so it is tested before the family is read. Entries of
  // other families, such as link-layer ones, do not count.
  return entry.ifa_addr && (entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6);
}
}  // namespace

std::string readDeviceModel(const std::string& productNameFile) {
  std::ifstream in(productNameFile);
  std::string line;
  std::getline(in, line);
  std::string name = trimmed(line);
  return isPlaceholder(name) ? "Linux Desktop" : name;
}

std::string readOsPrettyName(const std::string& osReleaseFile) {
  std::ifstream in(osReleaseFile);
  constexpr std::string_view kKey = "PRETTY_NAME=";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(kKey)) return unquoted(trimmed(std::string_view(line).substr(kKey.size())));
  return {};
}

std::string deviceModel() {
  if (g_deviceModel) return *g_deviceModel;
  return readDeviceModel("/sys/devices/virtual/dmi/id/product_name");
}

void setDeviceModelOverride(std::optional<std::string> model) { g_deviceModel = std::move(model); }

int usableCpuCount() {
  cpu_set_t cpus;
  // Pid 0 means the caller. The call fails where the kernel's mask is larger than cpu_set_t, and
  // the count of online CPUs stands in.
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
  return int(std::max(1l, sysconf(_SC_NPROCESSORS_ONLN)));
}

double secondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Field 22, the start time in clock ticks after boot; the name before it may hold spaces, so count
  // from the ')' that closes it (field 3 comes next).
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Each turn overwrites the field, so the last of the 20 reads leaves field 22. A text that is
  // too short leaves the stream failed, which is checked before std::stod could throw on it.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  timespec now{};
  const long ticks = sysconf(_SC_CLK_TCK);
  if (!fields || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  // The start time counts from boot with suspended time included, as CLOCK_BOOTTIME does. With 100
  // ticks a second, 12345 ticks are 123.45 s; at 125 s after boot the answer is 1.55.
  const double started = std::stod(field) / double(ticks);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started;
}

std::string operatingSystem() {
  std::string name = readOsPrettyName("/etc/os-release");
  if (name.empty()) name = readOsPrettyName("/usr/lib/os-release");
  if (name.empty()) name = "Linux";
  std::string kernel = kernelRelease();
  return kernel.empty() ? name : name + ", Linux " + kernel;
}

bool internetReachable() {
  if (g_reachability) return *g_reachability;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    // IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; a port without
    // a cable can have the first alone.
    bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    found = up && !(entry->ifa_flags & IFF_LOOPBACK) && hasAddress(*entry);
  }
  freeifaddrs(list);
  return found;
}

void setReachabilityOverride(std::optional<bool> reachable) { g_reachability = reachable; }

ScreenSize screenSize() { return g_screen; }

void setScreenSize(int width, int height) {
  // Both sides must be positive; otherwise the previous size stays in force.
  if (width > 0 && height > 0) g_screen = {width, height};
  else Log::warning(fmt::format("Ignored screen size {} x {}", width, height));
}

}  // namespace eng
