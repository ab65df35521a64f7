#pragma once
// Text data files by name: "Maps/12" is <assets root>/Maps/12.txt.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A missing file or a name that leaves the assets folder gives nullopt and one log line.
std::optional<std::string> loadTextAsset(std::string_view name);

void setAssetsRoot(std::string path);
// The root set, or else defaultAssetsRoot().
const std::string& assetsRoot();
// $BM_ASSETS_DIR, else the first "assets" folder beside the executable or one of its parent folders, else "./assets".
std::string defaultAssetsRoot();

}  // namespace eng
