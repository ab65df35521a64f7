// The game's window as the desktop sees it: its title, class and icon, F11 between the window and the whole
// screen, the size it ends with, and a remembered size fitted to a smaller screen. The window half runs in a
// child on a virtual X server of its own (skipped where Xvfb is not installed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/format.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/window_placement.h"
#include "engine/world.h"
#include "tests/render/virtual_display.h"
#include "tests/render/x11_window_view.h"

using namespace eng;

namespace {

const char* kChildFlag = "BM_SDL_WINDOW_CHILD";
constexpr int kScreenW = 1280, kScreenH = 1024;

TEST(WindowPlacement, FitsTheScreenItOpensOn) {
  const WindowPlacement fallback{480, 800, false};
  struct Case {
    WindowPlacement saved;
    int usableW, usableH;
    WindowPlacement fitted;
  };
  const Case cases[] = {
      {{600, 1000, false}, 1920, 1080, {600, 1000, false}},   // fits: as it was
      {{960, 1600, false}, 1366, 768, {436, 728, false}},     // a smaller screen: scaled down, same shape
      {{3000, 1000, true}, 1280, 1024, {1280, 426, true}},    // too wide; full screen stays full screen
      {{50, 60, false}, 1920, 1080, {200, 200, false}},       // too small to play in
      {{0, 800, false}, 1920, 1080, fallback},                // not a size
      {{-480, -800, true}, 1920, 1080, {480, 800, true}},
      {{600, 1000, false}, 0, 0, {600, 1000, false}},         // the screen's size unknown
  };
  for (const Case& c : cases) {
    WindowPlacement got = fitToScreen(c.saved, fallback, c.usableW, c.usableH);
    EXPECT_EQ(got, c.fitted) << c.saved.width << "x" << c.saved.height << " on " << c.usableW << "x" << c.usableH
                             << " gave " << got.width << "x" << got.height;
  }
}

void pressF11() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&e);
}

// Frames until the window's full-screen state is `fullscreen`, against a generous deadline.
bool runUntilFullscreen(Backend& backend, World& world, bool fullscreen) {
  for (int i = 0; i < 300; ++i) {
    backend.run(world, RunOptions{.maxFrames = 1});
    if (backend.windowPlacement()->fullscreen == fullscreen &&
        ((SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN) != 0) == fullscreen)
      return true;
  }
  return false;
}

TEST(SdlWindowChild, TitleClassIconFullscreenAndSize) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside xvfb-run, started by SdlWindow.AsTheDesktopSeesIt";
  SdlOptions options;
  options.title = "Brightmoor window test";
  options.appId = "org.example.brightmoor-test";
  options.icon = Image(16, 16);
  for (auto& p : options.icon.pixels) p = 0xFF20A040u;
  options.renderer = SdlOptions::Renderer::Software;
  options.audio = false;
  {
    // SDL starts without a compose table; what the programs the game opens get is the player's own setting.
    unsetenv("XCOMPOSEFILE");
    auto backend = makeSdlBackend(options);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
    World world;
    world.createObject("Camera").addComponent<Camera>();
    backend->run(world, RunOptions{.maxFrames = 2});
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Brightmoor window test");
    render_test::X11WindowView view = render_test::lookAtX11Window(window);
    EXPECT_EQ(view.windowClass, "org.example.brightmoor-test");
    EXPECT_EQ(view.iconWidth, 16u);
    EXPECT_EQ(view.iconHeight, 16u);
    EXPECT_EQ(view.firstIconPixel & 0xFFFFFFFFu, 0xFF20A040u);

    SDL_SetWindowSize(window, 600, 700);
    backend->run(world, RunOptions{.maxFrames = 3});
    EXPECT_EQ(*backend->windowPlacement(), (WindowPlacement{600, 700, false}));
    pressF11();
    ASSERT_TRUE(runUntilFullscreen(*backend, world, true));
    // Full screen, the window's own size is what the next run opens with.
    EXPECT_EQ(*backend->windowPlacement(), (WindowPlacement{600, 700, true}));
    pressF11();
    ASSERT_TRUE(runUntilFullscreen(*backend, world, false));
    SDL_SetWindowSize(window, 500, 650);
    backend->run(world, RunOptions{.maxFrames = 3});
    EXPECT_EQ(*backend->windowPlacement(), (WindowPlacement{500, 650, false}));
  }
  // Remembered on a bigger screen: opened at the largest size of its shape this one holds.
  options.width = 2000;
  options.height = 3000;
  setenv("XCOMPOSEFILE", "/nowhere/players-compose", 1);
  auto backend = makeSdlBackend(options);
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/nowhere/players-compose");
  World world;
  backend->run(world, RunOptions{.maxFrames = 2});
  WindowPlacement opened = *backend->windowPlacement();
  EXPECT_LE(opened.height, kScreenH - 40);
  EXPECT_GE(opened.height, kScreenH - 100);
  EXPECT_NEAR(double(opened.width) / opened.height, 2000.0 / 3000.0, 0.01);
}

TEST(SdlWindow, AsTheDesktopSeesIt) {
  if (std::getenv(kChildFlag)) GTEST_SKIP() << "the child runs the window half";
  render_test::VirtualDisplay screen(kScreenW, kScreenH);
  if (screen.display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb, Debian package xvfb)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The X libraries keep some memory to the end: leak reports from them are not ours.
  const std::string command =
      eng::format("{}=1 DISPLAY={} SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 '{}' "
                  "--gtest_filter=SdlWindowChild.* 2>&1",
                  kChildFlag, screen.display(), self);
  std::string output;
  if (FILE* child = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
    int status = pclose(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  } else {
    FAIL() << "could not start " << command;
  }
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
