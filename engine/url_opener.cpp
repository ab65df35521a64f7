/*
 * Starts the desktop's opener program for an address and keeps a list of what was asked. openUrl
 * records the request first, then checks the address, then spawns the opener without waiting for
 * it. Started processes are collected on the next openUrl call, so the caller is never held up by
 * them.
 */
#include "engine/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fmt/format.h>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace eng {
namespace {
std::string g_opener = "xdg-open";
std::vector<pid_t> g_started;  // reaped on later calls so no zombies pile up
std::vector<UrlRequest> g_requests;

bool isControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }

// The scheme decides: as it must start with a letter, the address can never pass for an option either.
bool isAllowed(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), isControl)) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

std::string printable(std::string_view url) {
  std::string out(url);
  std::replace_if(out.begin(), out.end(), isControl, '?');
  return out;
}

void reapFinished() {
  // waitpid gives 0 while the child still runs, so only those stay listed; a finished child or an
  // error drops the entry.
  std::erase_if(g_started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

const std::vector<UrlRequest>& urlRequests() { return g_requests; }
void clearUrlRequests() { g_requests.clear(); }

void setUrlOpener(std::string program) { g_opener = std::move(program); }
const std::string& urlOpener() { return g_opener; }

bool openUrl(const std::string& url) {
  reapFinished();
  // Recorded before the check so refused addresses are listed too; the success path below sets
  // `opened` on this same last entry.
  g_requests.push_back({printable(url), false});
  if (!isAllowed(url)) {
    Log::warning(
        fmt::format("Refused to open \"{}\": only http, https and mailto addresses are opened", printable(url)));
    return false;
  }
  std::string program = g_opener;
  // argv needs writable char pointers, hence the local copies.
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // the opener gets none of our files or sockets
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, which is why rc goes to strerror.
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::warning(fmt::format("Could not start {} to open an address: {}", program, std::strerror(rc)));
    return false;
  }
  // From here true means the opener was started, not that it showed the address.
  g_started.push_back(pid);
  g_requests.back().opened = true;
  return true;
}

}  // namespace eng
