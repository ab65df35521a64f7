#pragma once
// Text data files by name: "Maps/12" is <assets root>/Maps/12.txt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A missing file or a name that leaves the assets folder gives nullopt and one log line.
std::optional<std::string> loadTextAsset(std::string_view name);

void setAssetsRoot(std::string path);
// The root set, or else defaultAssetsRoot().
const std::string& assetsRoot();

// Where the assets are looked for, in order: the installed layout (the program's folder, then
// installedAssetsFolder()), $BM_ASSETS_DIR, then the source tree the program sits in (the nearest folder above
// it holding CMakeLists.txt and assets/). A place counts when it holds the level boards (a Maps folder).
struct AssetsLookup {
  std::optional<std::string> root;  // the first place that counts
  std::vector<std::string> tried;   // every place looked at, in order, as a message names them
};
AssetsLookup findAssets(const std::string& programPath, const char* assetsDirVariable);
// For this program and this environment.
AssetsLookup findAssets();
// The installed assets relative to the program's folder ("../share/brightmoor" in the standard layout).
const char* installedAssetsFolder();
// findAssets()'s root, else "./assets".
std::string defaultAssetsRoot();

}  // namespace eng
