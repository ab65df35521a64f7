/*
 * Finds the assets folder and reads whole text files from it. loadTextAsset checks the name, asks
 * assetsRoot for the folder and reads the file. The root is looked up through findAssets on first
 * use and then kept in g_root, so a later change of the environment has no effect on it, while
 * setAssetsRoot replaces it at any time. The lookup stops at the first place that holds assets.
 */
#include "engine/text_assets.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::optional<std::string> g_root;

// A ".." is refused wherever it stands, so "Maps/a..b" fails just as "../x" does.
bool staysInside(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string printable(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  return out;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool holdsAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "Maps", ec);
}

// A program run from its build folder: the source tree is the nearest folder above it with the project's
// CMakeLists.txt beside its assets.
std::optional<fs::path> sourceTreeAssets(const fs::path& programDir) {
  std::error_code ec;
  for (fs::path dir = programDir; !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / "CMakeLists.txt", ec) && holdsAssets(dir / "assets")) return dir / "assets";
    // The parent of "/" is "/" again, so the climb would never end without this stop.
    if (dir == dir.root_path()) break;
  }
  return std::nullopt;
}

std::string programPath() {
  std::error_code ec;
  // If the link can't be read this is an empty string; the program's folder is then empty too, and
  // the climb for a source tree ends at once.
  return fs::read_symlink("/proc/self/exe", ec).string();
}
}  // namespace

const char* installedAssetsFolder() { return BM_ASSETS_FROM_PROGRAM; }

AssetsLookup findAssets(const std::string& program, const char* assetsDirVariable) {
  AssetsLookup found;
  const fs::path programDir = fs::path(program).parent_path();
  const fs::path installed = (programDir / installedAssetsFolder()).lexically_normal();
  found.tried.push_back(installed.string());
  if (holdsAssets(installed)) {
    found.root = installed.string();
    return found;
  }
  if (assetsDirVariable && *assetsDirVariable) {
    found.tried.push_back(fmt::format("BM_ASSETS_DIR={}", assetsDirVariable));
    if (holdsAssets(assetsDirVariable)) {
      found.root = assetsDirVariable;
      return found;
    }
  } else {
    found.tried.push_back("BM_ASSETS_DIR (not set)");
  }
  found.tried.push_back(fmt::format("a source tree above {}", programDir.string()));
  if (auto source = sourceTreeAssets(programDir)) found.root = source->string();
  return found;
}

AssetsLookup findAssets() { return findAssets(programPath(), std::getenv("BM_ASSETS_DIR")); }

std::string defaultAssetsRoot() { return findAssets().root.value_or("./assets"); }

void setAssetsRoot(std::string path) { g_root = std::move(path); }

const std::string& assetsRoot() {
  if (!g_root) g_root = defaultAssetsRoot();
  return *g_root;
}

std::optional<std::string> loadTextAsset(std::string_view name) {
  if (!staysInside(name)) {
    Log::error(fmt::format("Text asset name \"{}\" refused: names are relative paths inside the assets folder",
                           printable(name)));
    return std::nullopt;
  }
  std::string path = fmt::format("{}/{}.txt", assetsRoot(), name);
  std::error_code ec;
  std::ifstream in;
  // On Linux an ifstream can open a directory, so the type is checked first; anything but a
  // regular file leaves the stream closed and takes the error path below.
  if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    Log::error(fmt::format("Text asset {} could not be read", path));
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace eng
