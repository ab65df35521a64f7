// Draws the game's icon at the given sizes, laid out as the desktop's icon theme holds them:
//   app_icons OUT_DIR ICON_NAME SIZE...  ->  OUT_DIR/hicolor/<n>x<n>/apps/ICON_NAME.png
// The build runs it, so the installed icons always match the art code.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/app_icon_art.h"
#include "engine/png_save.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: app_icons OUT_DIR ICON_NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  bool ok = true;
  for (int i = 3; i < argc; ++i) {
    const std::string size = argv[i];
    int px = 0;
    auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), px);
    if (ec != std::errc() || end != size.data() + size.size() || px < 1 || px > 4096) {
      std::fprintf(stderr, "app_icons: '%s' is not a size in pixels\n", size.c_str());
      return 2;
    }
    const std::filesystem::path dir = out / "hicolor" / (size + "x" + size) / "apps";
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    ok &= eng::savePng(content::drawAppIcon(px), (dir / (name + ".png")).string());
  }
  return ok ? 0 : 1;
}
