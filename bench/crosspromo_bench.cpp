// The cross-promotion exchange against a real server on 127.0.0.1, frame by frame, headless, frames paced
// at 60 a second as in the window.
//  - ListAndFortyPictures: the list and 40 pictures (20 icons, 10 screenshots for each promoted list)
//    arrive and are decoded; the counters give the CPU of the main thread in its costliest frame and on
//    average, and what decoding the same pictures on the frame would have cost.
//  - HomeFirstFrame: a run starting at the home screen, to the end of its first frame and then one second
//    on, with no server, and with a warm cache while the server is down (nothing listens) or stalls.
//  - OpenMoreGames: opening the more-games list and its first frame, on caches of 17, 100 and 10,000 apps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/http.h"
#include "engine/image_decode.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "scenes/cross_promotion.h"
#include "scenes/scene_registry.h"
#include "services/ControllerServer.h"
#include "services/DataManager.h"
#include "services/MoreGameController.h"
#include "tests/services_engine/local_http_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string picture(const std::string& name) {
  std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "server" / "pictures" / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ok(const std::string& body) { return LocalHttpServer::reply(200, body); }

// 20 apps, each with its own icon; the first 10 promoted in both lists, each with its own screenshot.
std::map<std::string, LocalHttpServer::Route> fortyPictures() {
  std::map<std::string, LocalHttpServer::Route> routes;
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    std::string n = std::to_string(i), art = std::to_string(i % 17 + 1);
    if (art.size() < 2) art.insert(0, 1, '0');
    std::string flag = i < 10 ? "1" : "0";
    data.push_back({{"icon_url", "icon" + n + ".png"}, {"name", "App " + n}, {"description", "An app"},
                    {"package", "com.bench.app" + n}, {"ss_url", "ss" + n + ".png"}, {"ads_power", flag},
                    {"ads_native", flag}});
    routes["/icon" + n + ".png"] = {ok(picture("icon_" + art + ".png"))};
    routes["/ss" + n + ".png"] = {ok(picture("ss_" + art + ".png"))};
  }
  routes["/GetVersion.php"] = {ok(R"({"version": {"ver": 3}})")};
  routes["/GetListApp.php"] = {ok(nlohmann::json{{"data", data}}.dump())};
  return routes;
}

// A world as the game runs it: the scenes, the UI, HTTP polled every frame.
std::unique_ptr<eng::World> makeWorld() {
  auto world = std::make_unique<eng::World>();
  scenes::registerScenes(*world);
  eng::UiSystem::install(*world);
  eng::pollHttpEachFrame(*world);
  world->registerScene("CrossPromotion", [](eng::World& w) { scenes::addCrossPromotion(w); });
  return world;
}

// One frame, then a sleep to the next 1/60 s tick; returns the frame's CPU on this thread.
double pacedFrame(eng::World& world, Clock::time_point& next) {
  double before = threadCpuMs();
  world.step(1.f / 60.f, eng::Input{});
  double spent = threadCpuMs() - before;
  next += std::chrono::microseconds(16667);
  std::this_thread::sleep_until(next);
  return spent;
}

void BM_ListAndFortyPictures(benchmark::State& state) {
  LocalHttpServer server(fortyPictures());
  double worst = 0, total = 0, frames = 0, decodeOnFrame = 0;
  for (auto _ : state) {
    eng::installPrefs(std::make_unique<eng::Prefs>());
    eng::settings().set("server_base_url", server.url("/"));
    auto world = makeWorld();
    world->loadSceneNow("CrossPromotion");
    auto began = Clock::now();
    Clock::time_point next = began;
    ControllerServer* exchange = ControllerServer::Instance.get();
    do {
      double spent = pacedFrame(*world, next);
      worst = std::max(worst, spent);
      total += spent;
      frames += 1;
    } while (!exchange->listPrepared() || exchange->picturesLoading() > 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
  }
  for (auto& [path, route] : fortyPictures()) {
    if (path.find(".png") == std::string::npos) continue;
    std::string body = route.reply.substr(route.reply.find("\r\n\r\n") + 4);
    double before = threadCpuMs();
    benchmark::DoNotOptimize(eng::decodeImageWithin(body, ControllerServer::kPictureLimits));
    decodeOnFrame += threadCpuMs() - before;
  }
  eng::settings().set("server_base_url", "");
  state.counters["worst_frame_cpu_ms"] = worst;
  state.counters["mean_frame_cpu_ms"] = total / frames;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["decode_if_on_frame_ms"] = decodeOnFrame;
}
BENCHMARK(BM_ListAndFortyPictures)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

enum class Server { None, Down, Stalls };

void warmCache() {
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
  std::ifstream list(std::filesystem::path(BM_SOURCE_DIR) / "server" / "GetListApp.php");
  DataManager::SaveServerData2Client(3.f, std::string((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>()));
}

// The manual time is from the world's making to the end of the home screen's first frame; the counters add
// the costliest frame of the second that follows.
void BM_HomeFirstFrame(benchmark::State& state) {
  const auto server = Server(state.range(0));
  LocalHttpServer stalling({{"/GetVersion.php", {"", true}}});
  std::string base = server == Server::None     ? ""
                     : server == Server::Down   ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/"
                                                : stalling.url("/");
  double firstFrameCpu = 0, worstAfter = 0;
  for (auto _ : state) {
    warmCache();
    eng::settings().set("server_base_url", base);
    auto began = Clock::now();
    double cpuBefore = threadCpuMs();
    auto world = makeWorld();
    world->loadSceneNow("HomeScene");
    world->step(1.f / 60.f, eng::Input{});
    Clock::time_point next = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(next - began).count());
    firstFrameCpu += threadCpuMs() - cpuBefore;
    for (int i = 0; i < 60; ++i) worstAfter = std::max(worstAfter, pacedFrame(*world, next));
  }
  eng::settings().set("server_base_url", "");
  state.counters["first_frame_cpu_ms"] = benchmark::Counter(firstFrameCpu, benchmark::Counter::kAvgIterations);
  state.counters["worst_next_frame_cpu_ms"] = worstAfter;
}
BENCHMARK(BM_HomeFirstFrame)
    ->ArgName("server")  // 0 none, 1 down, 2 stalls
    ->Arg(int(Server::None))
    ->Arg(int(Server::Down))
    ->Arg(int(Server::Stalls))
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Opening the more-games list and its first frame, on a cache of `entries` apps (17: the built-in list; 10000:
// a list near the answer cap, of which 100 are shown): the rows are built anew at each opening.
void BM_OpenMoreGames(benchmark::State& state) {
  const int entries = int(state.range(0));
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < entries; ++i)
    data.push_back({{"index", std::to_string(i + 1)}, {"icon_url", "icon.png"}, {"name", "App " + std::to_string(i)},
                    {"description", "An app to open"}, {"package", "com.bench.app" + std::to_string(i)},
                    {"ss_url", "ss.png"}, {"ads_power", "0"}, {"ads_native", "0"}});
  std::string list = entries == 17 ? DataManager::strDefaultData : nlohmann::json{{"data", data}}.dump();
  DataManager::SaveServerData2Client(3.f, list);
  eng::settings().set("server_base_url", "");
  auto world = makeWorld();
  world->loadSceneNow("CrossPromotion");
  while (!ControllerServer::Instance->listPrepared() || ControllerServer::Instance->picturesLoading() > 0)
    world->step(1.f / 60.f, eng::Input{});
  for (auto _ : state) {
    MoreGameController::Instance->EnableMoreGame();
    world->step(1.f / 60.f, eng::Input{});
    state.PauseTiming();
    MoreGameController::Instance->DisableMoreGame();
    world->step(1.f / 60.f, eng::Input{});
    state.ResumeTiming();
  }
  state.counters["list_bytes"] = double(list.size());
}
BENCHMARK(BM_OpenMoreGames)->ArgName("entries")->Arg(17)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
