// The real window on a still screen: it sleeps between changes instead of running 60 frames a second, wakes
// for what is due and for the player's input, and every change, drawn and sent to the display a rectangle at a
// time, shows on the display exactly as a full redraw shows it. The window half runs in a child on a virtual
// X server of its own (skipped where Xvfb is not installed).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/format.h"
#include "engine/http.h"
#include "engine/sdl/sdl_backend.h"
#include "tests/render/render_fixture.h"
#include "tests/render/virtual_display.h"
#include "tests/render/x11_window_view.h"
#include "tests/services_engine/local_http_server.h"
#include "tests/support/wait_for.h"

using namespace eng;
using namespace render_test;

namespace {

const char* kChildFlag = "BM_SDL_SLEEP_CHILD";

std::string shotPath() {
  return (std::filesystem::temp_directory_path() / eng::format("bm_sleep_{}.png", getpid())).string();
}

// The PNG as 0x00RRGGBB, row by row.
std::vector<uint32_t> loadRgb(const std::string& path) {
  std::vector<uint32_t> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!shot) return out;
  for (int y = 0; y < shot->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) out.push_back(row[x] & 0xFFFFFFu);
  }
  SDL_FreeSurface(shot);
  return out;
}

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// A small scene with one of each kind of thing that can change: world sprites (one a child of a moving
// parent), a canvas image with a fill, a text, a faded group.
struct Scene {
  World world;
  SpriteRenderer* sprite = nullptr;
  SceneObject* parent = nullptr;
  SpriteRenderer* child = nullptr;
  UiImage* bar = nullptr;
  UiText* text = nullptr;
  CanvasGroup* group = nullptr;
  Sprite picture = solidSprite(40, 40, 0xFFE03020u);

  Scene() {
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.orthographicSize = 10;  // 40 pixels a unit in the 800-pixel-high window
    camera.background = Color::rgb8(20, 30, 60);
    sprite = &world.createObject("sprite").addComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->object().localPosition = {-3, 4, 0};
    parent = &world.createObject("parent");
    parent->localPosition = {2, -2, 0};
    child = &world.createObject("child", parent).addComponent<SpriteRenderer>();
    child->sprite = solidSprite(40, 40, 0xFF30D050u);
    child->object().localPosition = {1, 0, 0};
    auto& canvas = world.createObject("Canvas").addComponent<Canvas>();
    auto& panel = world.createObject("panel", &canvas.object());
    group = &panel.addComponent<CanvasGroup>();
    auto& barObject = world.createObject("bar", &panel);
    barObject.localPosition = {0, -300, 0};
    bar = &barObject.addComponent<UiImage>();
    bar->sprite = solidSprite(300, 20, 0xFFF0C040u);
    bar->size = {300, 20};
    bar->fill = UiImage::Fill::Horizontal;
    auto& label = world.createObject("label", &panel);
    label.localPosition = {0, 300, 0};
    text = &label.addComponent<UiText>();
    text->text = "Score 100";
    text->fontSize = 36;
  }
};

struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

// Each change, then a wait in which nothing moves; then what the display shows is read back and set against a
// full redraw of the same frame (a screenshot).
Routine showEachChange(Scene& scene, Backend& backend, const std::vector<Change>& changes,
                       std::vector<std::string>& faults) {
  const std::string shot = shotPath();
  for (const Change& change : changes) {
    change.apply(scene);
    co_await WaitSeconds{0.3f};
    X11Picture shown = readX11Window(SDL_GetWindowFromID(1));
    backend.requestScreenshot(shot);  // drawn whole at this frame's drawing step
    co_await NextFrame{};
    std::vector<uint32_t> whole = loadRgb(shot);
    if (whole.empty()) faults.push_back(eng::format("{}: no screenshot", change.what));
    else if (size_t n = differingPixels(shown.pixels, whole); n > 0)
      faults.push_back(eng::format("{}: {} pixels on the display differ from a full redraw", change.what, n));
  }
  std::filesystem::remove(shot);
  scene.world.requestQuit();
}

class Driver : public Component {};

// The window as a machine without a GPU shows it, with no sound device.
std::unique_ptr<Backend> softwareWindow() {
  SdlOptions options;
  options.renderer = SdlOptions::Renderer::Software;
  options.audio = false;
  return makeSdlBackend(options);
}

TEST(SdlSleepChild, StillWindowSleepsAndShowsEveryChange) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs on a virtual display, started by SdlSleep.OnAVirtualDisplay";
  auto backend = softwareWindow();
  ASSERT_NE(backend, nullptr);
  Scene scene;
  const std::vector<Change> changes = {
      {"a sprite's colour", [](Scene& s) { s.sprite->color = Color::rgb8(90, 200, 255); }},
      {"a sprite's alpha", [](Scene& s) { s.sprite->color.a = 0.4f; }},
      {"a sprite moved by a pixel and a half", [](Scene& s) { s.sprite->object().localPosition.x += 1.5f / 40; }},
      {"a parent moved", [](Scene& s) { s.parent->localPosition.y += 1.f; }},
      {"a parent turned and scaled",
       [](Scene& s) {
         s.parent->localRotation = 30;
         s.parent->localScale = {1.5f, 1.5f, 1};
       }},
      {"a picture replaced",
       [](Scene& s) {
         Image stripes(40, 40);
         for (int i = 0; i < 40 * 40; ++i) stripes.pixels[size_t(i)] = (i / 40) % 4 < 2 ? 0xFF000000u : 0xFFFFFFFFu;
         SpriteRegistry::replace(s.picture, std::move(stripes));
       }},
      {"a text", [](Scene& s) { s.text->text = "Score 2500"; }},
      {"a fill", [](Scene& s) { s.bar->fillAmount = 0.37f; }},
      {"a group faded", [](Scene& s) { s.group->alpha = 0.5f; }},
      {"an object switched off", [](Scene& s) { s.child->object().setActive(false); }},
  };
  std::vector<std::string> faults;
  scene.world.createObject("driver").addComponent<Driver>().startRoutine(
      showEachChange(scene, *backend, changes, faults));
  const auto began = std::chrono::steady_clock::now();
  const long frames = backend->run(scene.world, RunOptions{.maxSeconds = 60});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_GT(seconds, 0.3 * double(changes.size())) << "every wait was waited";
  // At 60 frames a second the waits alone would take 18 frames each; asleep, a handful.
  EXPECT_LT(frames, long(8 * changes.size())) << frames << " frames in " << seconds << " s";
}

// A key pressed while the window sleeps with nothing due at all is answered at once, not at the next timer.
TEST(SdlSleepChild, InputWakesASleepingWindow) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs on a virtual display, started by SdlSleep.OnAVirtualDisplay";
  auto backend = softwareWindow();
  ASSERT_NE(backend, nullptr);
  class QuitOnBack : public Component {
    void update() override {
      if (world().input().keyDown(eng::Key::Back)) world().requestQuit();
    }
    double wakeAfter() const override { return kNoWake; }
  };
  Scene scene;
  scene.world.createObject("quitter").addComponent<QuitOnBack>();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  SDL_TimerID timer = SDL_AddTimer(
      300,
      [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
        return 0;
      },
      nullptr);
  const auto began = std::chrono::steady_clock::now();
  backend->run(scene.world, RunOptions{.maxSeconds = 30});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  SDL_RemoveTimer(timer);
  EXPECT_LT(seconds, 15) << "the key never woke the window: it slept to the end of the run";
}

struct Answer {
  bool handled = false;
  HttpResult result;
};

Routine askThenQuit(std::string url, Answer& answer, World& world) {
  HttpOptions slow;
  slow.connectTimeout = slow.totalTimeout = std::chrono::seconds(50);  // far past the test's own waits
  HttpRequest request = http().get(std::move(url), slow);
  WaitUntil answered{[request] { return request.done(); }, true};
  co_await answered;
  answer.handled = true;
  answer.result = request.result();
  world.requestQuit();
}

// A still screen waiting on a server that takes its time: the window sleeps instead of running a frame every
// 60th of a second for the request, and the answer, when it comes, wakes it (a window asleep until curl's
// time-out would take 50 s).
TEST(SdlSleepChild, ANetworkAnswerWakesASleepingWindow) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs on a virtual display, started by SdlSleep.OnAVirtualDisplay";
  auto backend = softwareWindow();
  ASSERT_NE(backend, nullptr);
  LocalHttpServer server({{"/slow", {"", true}}});
  ASSERT_GT(server.port(), 0);
  Scene scene;
  pollHttpEachFrame(scene.world);
  std::atomic<long> frames{0};
  scene.world.addFrameHook([&frames] { ++frames; }, [] { return kNoWake; });
  Answer answer;
  scene.world.createObject("asker").addComponent<Driver>().startRoutine(askThenQuit(server.url("/slow"), answer, scene.world));
  long framesWaited = -1;
  std::thread lateServer([&] {
    if (!testsupport::waitFor([&] { return !server.requests().empty(); })) return;
    const long before = frames;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    framesWaited = frames - before;
    server.answerHeld(LocalHttpServer::reply(200, "late"));
  });
  const auto began = std::chrono::steady_clock::now();
  backend->run(scene.world, RunOptions{.maxSeconds = 90});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  lateServer.join();
  ASSERT_GE(framesWaited, 0) << "the request never reached the server";
  // At 60 frames a second the two seconds would be 120 frames.
  EXPECT_LT(framesWaited, 30) << "frames run while only the request was pending";
  EXPECT_TRUE(answer.handled);
  EXPECT_EQ(answer.result.body, "late") << answer.result.message;
  EXPECT_LT(seconds, 40) << "the answer never woke the window: it slept until the request timed out";
}

TEST(SdlSleep, OnAVirtualDisplay) {
  if (std::getenv(kChildFlag)) GTEST_SKIP() << "the child runs the window half";
  VirtualDisplay screen(480, 800);
  if (screen.display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb, Debian package xvfb)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The X libraries keep some memory to the end: leak reports from them are not ours.
  const std::string command = eng::format(
      "{}=1 DISPLAY={} SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 '{}' --gtest_filter=SdlSleepChild.* 2>&1",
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
  EXPECT_NE(output.find("[  PASSED  ] 3 tests"), std::string::npos) << output;
}

}  // namespace
