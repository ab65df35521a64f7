/*
 * Prepares a game world for screen tests and offers the queries they use. The constructor
 * registers the scenes, installs the UI and sets the values that the expected addresses and mails
 * are built from. Tests then open a scene, play a script and read back the recorded requests.
 */
#include "tests/shell/shell_test.h"

#include "engine/settings.h"
#include "engine/ui_system.h"
#include "scenes/scene_registry.h"

namespace shelltest {

ShellTest::ShellTest() {
  scenes::registerScenes(world);
  eng::UiSystem::install(world);
  // Settings outlive a test, so these are written anew each time and undo what an earlier test
  // changed.
  for (auto [key, value] : {std::pair{"feedback_email", "feedback@example.com"}, {"store_host", "https://play.example.com"},
                            {"publisher_account", "Tallowind"}, {"package_id", "com.tallowind.brightmoor"},
                            {"product_name", "Brightmoor"}, {"version", "1.0"}})
    eng::settings().set(key, value);
  eng::setUrlOpener("true");  // the address is handed over and nothing opens
  eng::clearUrlRequests();
}

ShellTest::~ShellTest() {
  eng::setUrlOpener("xdg-open");
  eng::clearUrlRequests();
}

void ShellTest::open(const char* scene) {
  world.loadSceneNow(scene);
  frame();
}

std::vector<std::string> ShellTest::urls() const {
  std::vector<std::string> all;
  for (const eng::UrlRequest& r : eng::urlRequests()) all.push_back(r.url);
  return all;
}

bool ShellTest::shown(const char* name) const { return world.find(name) != nullptr; }

}  // namespace shelltest
