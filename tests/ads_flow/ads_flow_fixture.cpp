/*
 * Builds and tears down the world that the ad and analytics tests run in, and gives them short
 * ways into it. The constructor writes the settings before it installs the UI system and registers
 * the home scene, so components created later find them in place. The accessors dereference the
 * game's static instances unchecked, so a scene or component that sets them must be there first.
 * Analytics are checked by reading back the file whose path the fixture and the settings share.
 */
#include "tests/ads_flow/ads_flow_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/device.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "flow/Timer.h"
#include "play/Supporter.h"
#include "scenes/home_scene.h"
#include "services/GameConfig.h"
#include "tests/support/ad_settings.h"

namespace adsflow {
namespace {

void setQuickAdSettings(const std::string& analyticsFile) {
  testsupport::resetAdSettings("1");
  eng::Settings& s = eng::settings();
  s.set("version", "1.0");
  s.set("analytics_file", analyticsFile);
}

// The process id keeps test processes running side by side apart, and the counter does the same
// for fixtures within one process.
std::string uniqueAnalyticsFile() {
  static int serial = 0;
  return (std::filesystem::temp_directory_path() /
          ("bm-adsflow-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".jsonl"))
      .string();
}

}  // namespace

AdsFlowTest::AdsFlowTest() : analyticsFile(uniqueAnalyticsFile()) {
  setQuickAdSettings(analyticsFile);
  eng::setDeviceModelOverride("SM-X");
  world.setScreenSize({96, 160});  // nothing here looks at pixels
  eng::UiSystem::install(world);
  world.registerScene("HomeScene", scenes::buildHomeScene);
}

AdsFlowTest::~AdsFlowTest() {
  eng::setDeviceModelOverride(std::nullopt);
  setQuickAdSettings("");
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove(analyticsFile, ec);
}

GameConfig& AdsFlowTest::startConfigOnly() {
  auto& config = world.createObject("GameConfig").addComponent<GameConfig>();
  frame();  // it starts
  return config;
}

void AdsFlowTest::loadHome() { world.loadSceneNow("HomeScene"); }

GameConfig& AdsFlowTest::config() { return *GameConfig::Instance(); }
Timer& AdsFlowTest::timer() { return *Timer::timer; }
Supporter& AdsFlowTest::supporter() { return *Supporter::sp; }

bool AdsFlowTest::overlayShown(const char* name) const { return world.find(name) != nullptr; }

bool AdsFlowTest::closeOverlay(const char* name) {
  eng::SceneObject* overlay = world.find(name);
  eng::SceneObject* close = overlay ? overlay->findDescendant("Close") : nullptr;
  auto* button = close ? close->getComponent<eng::UiButton>() : nullptr;
  if (!button) return false;
  button->click();
  frame();
  return true;
}

// Runs no frame afterwards, unlike closeOverlay. A failed ASSERT returns from this helper only, so
// the calling test goes on.
void AdsFlowTest::click(const char* name) {
  eng::SceneObject* object = world.find(name);
  ASSERT_NE(object, nullptr) << name << " is not on screen";
  auto* button = object->getComponent<eng::UiButton>();
  ASSERT_NE(button, nullptr) << name << " is no button";
  button->click();
}

bool AdsFlowTest::shown(const char* objectName) const { return world.find(objectName) != nullptr; }

std::vector<nlohmann::json> AdsFlowTest::analyticsHits() const {
  std::vector<nlohmann::json> hits;
  std::ifstream in(analyticsFile);
  for (std::string line; std::getline(in, line);) {
    // A malformed line fails the test but is then skipped, because parse would throw on it.
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    if (nlohmann::json::accept(line)) hits.push_back(nlohmann::json::parse(line));
  }
  return hits;
}

}  // namespace adsflow
