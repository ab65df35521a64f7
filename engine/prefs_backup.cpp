/*
 * Makes a dated copy of the preference store, then prunes older ones. backUpPrefs picks the folder
 * and name prefix, freeName finds an unused name, Prefs::copyTo writes the file, and deleteOldest
 * runs last. Naming and pruning share the prefix, so only names that start with it count for
 * deletion.
 */
#include "engine/prefs_backup.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string storeName(const Prefs& store) {
  // A store kept in memory has no file name to borrow.
  return store.persistent() ? fs::path(store.path()).filename().string() : std::string("prefs.db");
}

// UTC time to the millisecond: names sort in the order the copies were made.
std::string timeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  // Zero padding keeps text order equal to time order: 7 ms becomes 007, which sorts before 123.
  return fmt::format("{}-{:03}", text, ms);
}

// Two copies within one millisecond wait for the next, so that the names keep their order.
std::string freeName(const fs::path& folder, const std::string& prefix) {
  std::error_code ec;
  fs::path name = folder / fmt::format("{}{}.db", prefix, timeStamp());
  while (fs::exists(name, ec)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    name = folder / fmt::format("{}{}.db", prefix, timeStamp());
  }
  return name.string();
}

void deleteOldest(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> copies;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".db") && entry.is_regular_file(ec)) copies.push_back(entry.path());
  }
  std::sort(copies.begin(), copies.end());
  // Names sort oldest first, and adding to i avoids an unsigned subtraction that would wrap for
  // fewer than three copies; with five, indexes 0 and 1 go.
  for (size_t i = 0; i + kPrefsBackupsKept < copies.size(); ++i) fs::remove(copies[i], ec);
}

}  // namespace

std::string prefsBackupFolder(const Prefs& store) {
  if (!store.persistent()) return defaultDataDir();
  const fs::path folder = fs::path(store.path()).parent_path();
  // A bare file name has no parent path, so its copies go to the current directory.
  return folder.empty() ? std::string(".") : folder.string();
}

PrefsBackup backUpPrefs(Prefs& store) {
  PrefsBackup backup;
  const fs::path folder = prefsBackupFolder(store);
  const std::string prefix = storeName(store) + ".backup-";
  std::error_code ec;
  fs::create_directories(folder, ec);
  backup.path = freeName(folder, prefix);
  backup.ok = store.copyTo(backup.path, backup.why);
  if (!backup.ok) {
    Log::error(fmt::format("The preference store could not be backed up to {}: {}", backup.path, backup.why));
    return backup;
  }
  // Reached only after a successful copy, so a failed backup never costs an older one.
  deleteOldest(folder, prefix);
  Log::info(fmt::format("Preference store backed up to {}", backup.path));
  return backup;
}

}  // namespace eng
