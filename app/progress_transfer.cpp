/*
 * Carries saved progress between the preference store and a file, for a run that ends in an exit
 * status. An export turns the store's entries into one document and swaps it into place whole. An
 * import reads and checks the file, makes a backup, and only then replaces the store's contents,
 * each step depending on the success of the one before. A failure travels up as a reason string
 * and is logged before status 1 is returned.
 */
#include "app/progress_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/game_app.h"
#include "app/progress_file.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_backup.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The whole text, synced, under a temporary name beside `path`, then renamed over it: a full disk or a crash
// leaves any earlier file at `path` as it was. Only a regular file is ever replaced (a link, the file it names).
bool writeWhole(const std::string& asked, const std::string& text, std::string& why) {
  std::error_code ec;
  // status() follows links, so a link is judged by what it points to; a path with nothing there
  // passes and is created by the rename.
  const fs::file_status status = fs::status(asked, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    why = "it is not a regular file";
    return false;
  }
  // Resolving links makes the rename replace the file a link names, not the link, and puts the
  // temporary file in that file's directory, since rename cannot cross filesystems.
  const std::string path = fs::exists(status) ? fs::canonical(asked, ec).string() : asked;
  // With process 4321, "save.json" is written as "save.json.partial-4321", so two exports running
  // at once do not share a temporary file.
  const std::string temporary = eng::format("{}.partial-{}", path, getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // write() may take less than it is given: of 10000 bytes, if 4096 go first, the next call starts
  // at 4096 and offers 5904. Any error but EINTR leaves `done` short, which the check below
  // detects.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  const bool written = done == text.size() && ::fsync(fd) == 0;
  // Saved before close(), which may overwrite errno.
  why = written ? "" : std::strerror(errno);
  const bool closed = ::close(fd) == 0;
  if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  // Still empty only when writing and syncing worked, so errno here comes from close or rename.
  if (why.empty()) why = std::strerror(errno);
  ::unlink(temporary.c_str());
  return false;
}

// Only a regular file of a bounded size: a FIFO or a device would hang or never end.
bool readBounded(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    why = "there is no such file";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    why = "it is not a regular file";
    return false;
  }
  const auto size = fs::file_size(path, ec);
  // Compared before reading, so an oversized file is refused without being loaded; one of exactly
  // the limit passes.
  if (!ec && size > kProgressMaxFileBytes) {
    why = eng::format("the file is {} bytes, more than {}", size, kProgressMaxFileBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that exists but cannot be opened gives an empty text, which would otherwise go on to be
  // parsed as a document.
  if (!in.eof() && in.fail()) {
    why = "it could not be read";
    return false;
  }
  return true;
}

}  // namespace

Transfer exportProgress(eng::Prefs& store, const std::string& path) {
  std::vector<eng::PrefsEntry> entries;
  std::string why;
  // The order matters: if the entries cannot be read, the target file is not touched.
  if (!store.entries(entries, why) || !writeWhole(path, progressDocument(entries), why)) {
    eng::Log::error(eng::format("Progress not exported to {}: {}", path, why));
    return {};
  }
  return {0, eng::format("Exported {} keys of saved progress to {}", entries.size(), path)};
}

namespace {

// The message promises that nothing was changed, so call this only before the store is altered or
// when replaceAll has refused.
Transfer refuseImport(const std::string& path, const std::string& why) {
  eng::Log::error(eng::format("Progress not imported from {}: {}; nothing was changed", path, why));
  return {};
}

// The file read and checked whole, before anything else is touched.
ProgressRead readProgressFile(const std::string& path) {
  ProgressRead read;
  std::string text;
  if (!readBounded(path, text, read.problem)) return read;
  return readProgressDocument(text);
}

// Does not look at read.problem: the caller must have found it empty, because these entries
// replace the whole store.
Transfer importChecked(eng::Prefs& store, const ProgressRead& read, const std::string& path) {
  eng::PrefsBackup backup = eng::backUpPrefs(store);
  if (!backup.ok) return refuseImport(path, "the store could not be backed up first (" + backup.why + ")");
  std::string why;
  if (!store.replaceAll(read.entries, why)) return refuseImport(path, "the store refused the change (" + why + ")");
  return {0, eng::format("Imported {} keys of saved progress from {}; the progress before is kept in {}",
                         read.entries.size(), path, backup.path)};
}

}  // namespace

Transfer importProgress(eng::Prefs& store, const std::string& path) {
  ProgressRead read = readProgressFile(path);
  if (!read.problem.empty()) return refuseImport(path, read.problem);
  return importChecked(store, read, path);
}

// A file that does not check out leaves even a store not made yet unmade.
int runProgressTransfer(const Options& o) {
  // An export path wins if both are set; without one, the run is taken as an import.
  const bool exporting = !o.exportProgressPath.empty();
  const std::string path = storePath(o);
  std::error_code ec;
  if (exporting && !fs::exists(path, ec)) {
    eng::Log::error(eng::format("Progress not exported: there is no preference store at {}", path));
    return 1;
  }
  ProgressRead incoming;
  if (!exporting) {
    incoming = readProgressFile(o.importProgressPath);
    if (!incoming.problem.empty()) return refuseImport(o.importProgressPath, incoming.problem).status;
  }
  eng::Prefs store;
  if (!store.open(path)) {
    eng::Log::error(eng::format("Progress not {}: the preference store cannot be used ({})",
                                exporting ? "exported" : "imported", store.problem()));
    return 1;
  }
  // Uses the entries already checked above; going through importProgress would read the file a
  // second time.
  Transfer done = exporting ? exportProgress(store, o.exportProgressPath)
                            : importChecked(store, incoming, o.importProgressPath);
  if (done.status == 0) std::printf("%s\n", done.summary.c_str());
  return done.status;
}

}  // namespace app
