/*
 * Loads the shipped settings file over the declared settings and fails if loading logs anything or
 * yields a key that no declaration names.
 */
#include "app/setting_keys.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings.h"

TEST(SettingKeys, ShippedDefaultsAreDeclaredAndFitTheirSettings) {
  eng::Settings settings;
  settings.declare(app::knownSettings());
  // Capture starts after declare(), so only lines logged while loading count.
  eng::LogCapture log;
  ASSERT_TRUE(settings.loadFile(std::string(BM_SOURCE_DIR) + "/assets/settings.json"));
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  std::vector<std::string> declared;
  for (const auto& rule : app::knownSettings()) declared.push_back(rule.key);
  for (const auto& [key, value] : settings.values())
    EXPECT_NE(std::find(declared.begin(), declared.end(), key), declared.end()) << key << " has no declared kind";
}
