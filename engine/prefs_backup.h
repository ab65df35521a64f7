#pragma once
// Copies of the preference store taken before something replaces or deletes all of it (an import of saved
// progress, the restore of a fresh start), so that a player's progress can always be brought back by hand.
#include <string>

namespace eng {

class Prefs;

inline constexpr int kPrefsBackupsKept = 3;

struct PrefsBackup {
  bool ok = false;
  std::string path;  // the copy made
  std::string why;   // when not ok
};

// Copies the store to "<folder>/<store name>.backup-<UTC time>.db" beside the store (in the data folder for
// a store kept in memory), then deletes the oldest copies beyond kPrefsBackupsKept.
PrefsBackup backUpPrefs(Prefs& store);

// The folder the store's copies go to.
std::string prefsBackupFolder(const Prefs& store);

}  // namespace eng
