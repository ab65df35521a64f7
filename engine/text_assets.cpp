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

std::optional<std::string> findBesideExecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
    if (dir == dir.root_path()) break;
  }
  return std::nullopt;
}
}  // namespace

std::string defaultAssetsRoot() {
  if (const char* env = std::getenv("BM_ASSETS_DIR"); env && *env) return env;
  return findBesideExecutable().value_or("./assets");
}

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
  if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    Log::error(fmt::format("Text asset {} could not be read", path));
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace eng
