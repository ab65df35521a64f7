#include "records_fixture.h"

#include <memory>

#include "engine/prefs.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"

namespace {
void resetStatics() {
  DataLoader::MyData.clear();
  DataLoader::m_iLastLevelOffline = 0;
  DataLoader::m_iCurrentLevel = 0;
  CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
  PLayerInfo::MODE = 1;
  PLayerInfo::MapPlayer = Player{};
}
}  // namespace

RecordsTest::RecordsTest() {
  eng::installPrefs(std::make_unique<eng::Prefs>());
  resetStatics();
}

RecordsTest::~RecordsTest() {
  resetStatics();
  eng::installPrefs(nullptr);
}

void RecordsTest::storeData(const std::string& text) { eng::prefs().setString(PlayerUtils::KEY_DATA, text); }

std::string RecordsTest::storedData() { return eng::prefs().getString(PlayerUtils::KEY_DATA, ""); }

const std::vector<Player>& RecordsTest::loadMyData() {
  DataLoader::MyData = PlayerUtils().Load();
  return DataLoader::MyData;
}

int RecordsTest::damageLines() const { return log.count("damaged"); }
