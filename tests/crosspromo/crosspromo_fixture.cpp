/*
 * Supplies canned server answers and drives the world in which the cross-promotion tests run. The
 * builders make document text that becomes the routes of a local HTTP server; startRun points the
 * game at that server's address, and the stepping helpers then advance frames until a condition
 * holds. The base URL, the reachability override and the preference store are global, so the
 * constructor sets them before each test. Call startRun before stepping or asking for server(),
 * because both dereference what it creates.
 */
#include "tests/crosspromo/crosspromo_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/device.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/url_opener.h"
#include "scenes/cross_promotion.h"
#include "services/ControllerServer.h"
#include "tests/support/test_support.h"

namespace crosspromo_test {

LocalHttpServer::Route ok(const std::string& body) { return {LocalHttpServer::reply(200, body)}; }

std::string versionDocument(const std::string& ver) { return R"({"version": {"ver": )" + ver + "}}"; }

// Index and flags are written as strings. listDocument(5, 2) flags entries 0 and 1 with "1" and
// the other three with "0"; a count of 0 still yields an empty array, not null.
std::string listDocument(int count, int promoted) {
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    std::string flag = i < promoted ? "1" : "0";
    data.push_back({{"index", std::to_string(i + 1)}, {"icon_url", "icon" + n + ".png"}, {"name", "App " + std::to_string(i + 1)},
                    {"description", "About app " + n}, {"package", "com.test.app" + n}, {"ss_url", "ss" + n + ".png"},
                    {"ads_power", flag}, {"ads_native", flag}});
  }
  return nlohmann::json{{"data", data}}.dump();
}

Routes referenceRoutes() {
  Routes routes;
  const std::filesystem::path root = std::filesystem::path(BM_SOURCE_DIR) / "server";
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    routes["/" + std::filesystem::relative(file.path(), root).generic_string()] = ok(bytes);
  }
  return routes;
}

int hits(const LocalHttpServer& host, const std::string& path) {
  int n = 0;
  for (const LocalHttpServer::Request& request : host.requests()) n += request.path == path ? 1 : 0;
  return n;
}

std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  // The length is passed because the literal contains zero bytes: 8 of signature, 4 of chunk
  // length, 4 of chunk type.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the high byte first, so 300 becomes 00 00 01 2C.
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xFF);
  png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, 'x');
  return png;
}

CrossPromoTest::CrossPromoTest() {
  testsupport::registerSilentClips();
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::settings().set("server_base_url", "");
  eng::setReachabilityOverride(true);
}

CrossPromoTest::~CrossPromoTest() {
  // The world goes before the settings are put back; left to member destruction, it would be torn
  // down after them.
  endRun();
  eng::settings().set("server_base_url", "");
  eng::setReachabilityOverride(std::nullopt);
  eng::setUrlOpener("xdg-open");
}

void CrossPromoTest::startRun(const std::string& baseUrl) {
  endRun();
  eng::settings().set("server_base_url", baseUrl);
  world = std::make_unique<eng::World>();
  world->setScreenSize({96, 160});  // nothing here looks at pixels
  eng::pollHttpEachFrame(*world);
  world->registerScene("Test", [](eng::World& w) { scenes::addCrossPromotion(w); });
  world->loadSceneNow("Test");
  // A failed assertion only leaves startRun; the calling test carries on.
  ASSERT_TRUE(ControllerServer::Instance) << "the scene holds the exchange";
}

void CrossPromoTest::endRun() { world.reset(); }

void CrossPromoTest::frames(int n) {
  eng::Input input;
  for (int i = 0; i < n; ++i) world->step(1.f / 60, input);
}

// The condition is tested before the deadline, so one that turns true during the last frame still
// counts, and one that already holds costs no frame.
bool CrossPromoTest::runUntil(const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool CrossPromoTest::runToRest(double seconds) {
  return runUntil([this] { return server().listPrepared() && server().picturesLoading() == 0; }, seconds);
}

ControllerServer& CrossPromoTest::server() { return *ControllerServer::Instance; }

std::string CrossPromoTest::prefsText(const char* key) { return eng::prefs().getString(key, "<absent>"); }

}  // namespace crosspromo_test
