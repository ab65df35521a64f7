/*
 * Selects Arcade for the record tests and moves the level records between the preference store,
 * plain text and the loader's list, so a test can plant a text and see what the game's own load
 * makes of it.
 */
#include "records_fixture.h"

#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"

RecordsTest::RecordsTest() {
  PLayerInfo::MODE = MODE_ARCADE;  // the level records are Arcade's
}

RecordsTest::~RecordsTest() = default;

void RecordsTest::storeData(const std::string& text) { eng::prefs().setString(PlayerUtils::KEY_DATA, text); }

std::string RecordsTest::storedData() { return eng::prefs().getString(PlayerUtils::KEY_DATA, ""); }

const std::vector<Player>& RecordsTest::loadMyData() {
  DataLoader::MyData = PlayerUtils().Load();
  return DataLoader::MyData;
}

int RecordsTest::damageLines() const { return log.count("damaged"); }
