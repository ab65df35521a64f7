/*
 * Keeps the list and its version as a pair under two keys. Both save methods write both, because
 * CompareVersionApp() judges the cached list by its version alone.
 */
#include "services/DataManager.h"

#include "engine/log.h"
#include "engine/prefs.h"

void DataManager::SaveDefaultDataListApp() {
  eng::Log::info("Set Default Data");
  eng::prefs().setFloat(KEY_VERSION, fDefaultVersion);
  eng::prefs().setString(KEY_DATA, strDefaultData);
}

// Equal versions give false: with 2.9 cached, 3.0 counts as newer and 2.9 does not.
bool DataManager::CompareVersionApp(float fServerVer) { return eng::prefs().getFloat(KEY_VERSION, 1.f) < fServerVer; }

// The text is stored unchecked; ControllerServer parses it before calling this.
void DataManager::SaveServerData2Client(float fServerVer, const std::string& strServerData) {
  eng::prefs().setFloat(KEY_VERSION, fServerVer);
  eng::prefs().setString(KEY_DATA, strServerData);
}

float DataManager::GetClientVersion() { return eng::prefs().getFloat(KEY_VERSION, 0.f); }

std::string DataManager::GetClientDataListApp() { return eng::prefs().getString(KEY_DATA, ""); }
