// The real window under a virtual X server: a few frames of a sprite and a text, a screenshot and the
// picture's pixels read back, and a sound played through SDL's file-writing audio driver and read back.
// Once on the software renderer and once on the accelerated one (OpenGL, on Mesa's CPU rasterizer here).
// Skipped where xvfb-run is not installed; the accelerated run also where the display has no OpenGL.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace render_test;

namespace {

const char* kChildFlag = "BM_SDL_SMOKE_CHILD";
const char* kRendererFlag = "BM_SDL_SMOKE_RENDERER";  // "accelerated" or "software"

std::string shotPath() { return (std::filesystem::temp_directory_path() / eng::format("bm_smoke_{}.png", getpid())).string(); }

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// 0xAARRGGBB of one pixel of a 32-bit surface.
uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
  uint32_t raw = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Runs in the child, inside the virtual display.
TEST(SdlSmokeChild, DrawsFramesAndSavesAScreenshot) {
  const char* out = std::getenv(kChildFlag);
  if (!out) GTEST_SKIP() << "runs inside xvfb-run, started by SdlSmoke.WindowShowsTheSprite";
  SdlOptions options;
  options.title = "smoke";
  const char* renderer = std::getenv(kRendererFlag);
  const bool accelerated = renderer && std::string(renderer) == "accelerated";
  options.renderer = accelerated ? SdlOptions::Renderer::Accelerated : SdlOptions::Renderer::Software;
  LogCapture log;
  auto backend = makeSdlBackend(options);
  ASSERT_NE(backend, nullptr);
  if (accelerated && !log.contains("Renderer: opengl")) {
    std::ofstream(std::string(out) + ".no-opengl") << "no OpenGL renderer\n";
    GTEST_SKIP() << "no OpenGL on this display";
  }
  Pcm beep;
  for (int i = 0; i < Pcm::kRate / 5; ++i)
    beep.samples.push_back(int16_t(8000 * std::sin(float(i) * 2 * kPi * 440 / Pcm::kRate)));
  AudioClip clip = Audio::addClip(std::move(beep), "smoke-beep");

  World world;
  auto& cam = world.createObject("Camera").addComponent<Camera>();
  cam.background = Color::rgb8(20, 30, 60);
  auto& sr = world.createObject("red").addComponent<SpriteRenderer>();
  sr.sprite = solidSprite(32, 32, 0xFFFF2020u);
  sr.size = {2, 2};  // 160 px in the middle of the window
  auto& canvas = world.createObject("Canvas").addComponent<Canvas>();
  auto& label = world.createObject("label", &canvas.object());
  label.localPosition = {0, 300, 0};
  auto& text = label.addComponent<UiText>();
  text.text = "Smoke 123";
  text.fontSize = 40;
  RunOptions run{.maxFrames = 12, .screenshots = {{4, out}}};
  run.afterFrame = [&](World& w) {
    if (w.time().frame == 1) Audio::device()->playOneShot(clip, 1);
  };
  EXPECT_EQ(backend->run(world, run), 12);
  EXPECT_EQ(world.screenSize(), (Vec2{480, 800}));
  // A still scene: the first frame, the screenshot's and the odd redraw when the window is uncovered.
  EXPECT_LE(backend->framesDrawn(), 4);
  EXPECT_GE(backend->framesDrawn(), 2);

  sr.object().localPosition.x += 0.5f;  // every frame moves: every frame is drawn
  run.screenshots.clear();
  run.afterFrame = [&](World&) { sr.object().localPosition.x -= 0.02f; };  // 1.6 pixels a frame
  long before = backend->framesDrawn();
  backend->run(world, run);
  EXPECT_EQ(backend->framesDrawn() - before, 12);

  // A resized window gives the world its new size.
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 600, 700);
  run.maxFrames = 5;
  backend->run(world, run);
  EXPECT_EQ(world.screenSize(), (Vec2{600, 700}));
}

class SdlSmoke : public ::testing::TestWithParam<std::string> {};

TEST_P(SdlSmoke, WindowShowsTheSprite) {
  if (std::getenv(kChildFlag)) GTEST_SKIP() << "the child runs the drawing half";
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  std::string png = shotPath();
  std::filesystem::remove(png);
  std::filesystem::remove(png + ".no-opengl");
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The X libraries keep some memory to the end: leak reports from them are not ours.
  std::string sound = png + ".raw";
  std::string command = eng::format(
      "{}='{}' {}={} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='{}' ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x1024x24 +extension GLX' '{}' --gtest_filter=SdlSmokeChild.* >/dev/null 2>&1",
      kChildFlag, png, kRendererFlag, GetParam(), sound, self);
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  if (std::filesystem::exists(png + ".no-opengl")) {
    std::filesystem::remove(png + ".no-opengl");
    std::filesystem::remove(sound);
    GTEST_SKIP() << "the virtual display has no OpenGL (Mesa's libgl1-mesa-dri is not installed)";
  }

  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 480);
  EXPECT_EQ(shot->h, 800);
  SDL_LockSurface(shot);
  uint32_t centre = pixelAt(shot, 240, 400), corner = pixelAt(shot, 5, 5);
  int textPixels = 0;  // bright pixels where the text is drawn
  for (int y = 80; y < 120; ++y)
    for (int x = 120; x < 360; ++x)
      if ((pixelAt(shot, x, y) & 0xFF) > 200) ++textPixels;
  SDL_UnlockSurface(shot);
  SDL_FreeSurface(shot);
  std::filesystem::remove(png);
  EXPECT_EQ(centre & 0xFFFFFF, 0xFF2020u);  // the sprite
  EXPECT_EQ(corner & 0xFFFFFF, 0x141E3Cu);  // the camera's background
  EXPECT_GT(textPixels, 50);

  // The mixer's output: mono 16-bit, with the beep in it.
  std::ifstream in(sound, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::filesystem::remove(sound);
  int loud = 0;
  for (int16_t v : samples) loud += std::abs(v) > 4000 ? 1 : 0;
  EXPECT_GT(loud, 100) << samples.size() << " samples written";
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlSmoke, ::testing::Values("software", "accelerated"),
                         [](const auto& info) { return info.param; });

}  // namespace
