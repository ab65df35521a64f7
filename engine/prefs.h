#pragma once
// The preference store: typed key/value pairs in one SQLite table, every set committed at once. A write the
// store cannot take now (another process holds its lock) is kept, read back as if written, and tried again on
// later frames, so that neither a frame nor a win waits for the other process.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs_pending.h"

namespace eng {

struct PrefsConnection;

// One key of the store with its value, for copies of the whole store.
struct PrefsEntry {
  std::string key;
  std::variant<int, float, std::string> value;
  bool operator==(const PrefsEntry&) const = default;
};

class Prefs {
 public:
  // How long a write waits for another process's lock during play, and at exit.
  static constexpr std::chrono::milliseconds kFrameWait{4};
  static constexpr std::chrono::milliseconds kExitWait{5000};

  // Starts as an in-memory store, so a store is always usable; open() moves it onto a file.
  Prefs();
  // Writes what is still kept, waiting up to kExitWait (finishWrites).
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens (or creates, with its folders) the store at path; returns true when the store is on disk. Only a
  // file that opened and failed its integrity check is set aside (one log line) for a fresh store. Anything
  // else that cannot hold a store (a directory, a file that cannot be read and written, a read-only folder) is
  // left as it is: the store stays in memory, problem() says why and nothing is logged, for the caller to
  // decide what that means.
  bool open(const std::string& path);
  bool persistent() const { return persistent_; }
  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

  // A key stored with another type reads as the default.
  int getInt(std::string_view key, int def = 0);
  float getFloat(std::string_view key, float def = 0.f);
  std::string getString(std::string_view key, std::string_view def = {});

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  // Stores value unless a larger integer is stored already (by this process or another).
  void raiseInt(std::string_view key, int value);
  // Stores what `update` makes of the text stored when the write happens (none when missing or of another
  // type): read and written in one transaction, so that what another process stored meanwhile is seen.
  using TextUpdate = std::function<std::string(std::optional<std::string_view> stored)>;
  void updateString(std::string_view key, TextUpdate update);

  // What is stored under key; Unreadable when the store could not be asked.
  enum class Stored { Nothing, Int, Float, Text, Unreadable };
  Stored storedType(std::string_view key);
  bool has(std::string_view key);
  // Stores a copy of the value under `from`, with its type, under `to`; nothing when `from` is missing.
  void copyKey(std::string_view from, std::string_view to);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes made while a Group lives are committed together when the last one ends: one transaction, and one
  // sync to the disk, for keys that belong together (and all of them or none after a crash).
  class Group {
   public:
    explicit Group(Prefs& store) : store_(store) { ++store_.grouped_; }
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    Prefs& store_;
  };

  // Tries the kept writes now, waiting at most kFrameWait; the game calls it every frame. True when nothing
  // is left to write.
  bool writePending();
  bool hasPendingWrites() const { return !pending_.empty(); }
  // The last try: waits up to `wait` for the lock, and logs the keys that could not be written.
  bool finishWrites(std::chrono::milliseconds wait = kExitWait);

  // Every write adds to the store's write-ahead log, which is folded back into the file now and then. SQLite
  // would do it inside the write that makes the log long: a fraction of a millisecond of that frame. The game
  // folds it when it stands still instead, once the log holds kFoldLogPages (of 4 KiB); a write does it only
  // when the log reaches kMostLogPages, as SQLite would, so the log file stays within about 4 MiB.
  static constexpr int kFoldLogPages = 800;
  static constexpr int kMostLogPages = 1000;
  bool logWantsFolding() const;
  // Folds what the log holds into the file without waiting for anyone: what another copy of the game is
  // reading stays for a later fold.
  void foldLog();
  int logFoldsInWrites() const;  // folds that writes had to do this run

  // The whole store at once (prefs_bulk.cpp).
  // Every key with its value, in key order; a row of no known type is left out, with one log line. False,
  // with `why` set, when the store could not be read.
  bool entries(std::vector<PrefsEntry>& out, std::string& why);
  // Replaces everything stored by `entries` in one transaction: afterwards the store holds exactly them, or
  // (false, `why` set) it is as it was.
  bool replaceAll(const std::vector<PrefsEntry>& entries, std::string& why);
  // A consistent copy of the whole store in a new file at `path`, which must not exist yet.
  bool copyTo(const std::string& path, std::string& why);

 private:
  std::optional<PrefValue> read(std::string_view key, bool* failed = nullptr);
  std::optional<PrefValue> readStored(std::string_view key, bool* failed);
  void submit(std::string_view key, PrefUpdate update);
  bool commitPending(std::string& failure);
  bool applyUpdate(const std::string& key, const PrefUpdate& update);
  void reportReadFailure();
  void overlayPending(std::vector<PrefsEntry>& out) const;
  void adopt(std::unique_ptr<PrefsConnection> c, const std::string& path, bool persistent);
  void openInMemory();
  bool stayInMemory(std::string why);
  bool startAfresh(const std::string& path, const std::string& damage);

  std::unique_ptr<PrefsConnection> conn_;
  std::string path_;
  std::string problem_;
  bool persistent_ = false;
  bool readFailureLogged_ = false;  // one line per store, not one per frame
  PendingWrites pending_;
  bool waiting_ = false;  // the last try failed: new writes wait for the next frame's try
  int grouped_ = 0;       // Groups alive: new writes wait for the last one to end
};

// The store the game uses: the one installed by the app, or an in-memory one until then.
Prefs& prefs();
void installPrefs(std::unique_ptr<Prefs> store);

// $XDG_DATA_HOME/brightmoor, or ~/.local/share/brightmoor.
std::string defaultDataDir();

}  // namespace eng
