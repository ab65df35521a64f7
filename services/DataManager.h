#pragma once
// The cross-promotion cache in the preference store: the list of the publisher's apps as last received
// (or as built into the game), and its version.
#include <string>

class DataManager {
 public:
  static constexpr const char* KEY_FIRST_TIME = "OpenApp_FirstTime";  // "Yes" until the built-in list is seeded
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_DATA = "DataListApp";

  // The built-in list: 17 apps, the last 4 promoted.
  static const std::string strDefaultData;
  static constexpr float fDefaultVersion = 2.9f;

  // The built-in list and its version into the cache.
  static void SaveDefaultDataListApp();
  // True when the cached version (1 when there is none) is below the server's.
  static bool CompareVersionApp(float fServerVer);
  static void SaveServerData2Client(float fServerVer, const std::string& strServerData);
  static float GetClientVersion();  // 0 when there is none
  static std::string GetClientDataListApp();  // empty when there is none
};
