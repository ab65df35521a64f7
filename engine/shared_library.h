#pragma once
// Libraries opened at run time, for what is rarely needed (HTTP, decoding a downloaded picture): they and
// everything they pull in cost nothing until first used, and the game still runs where one is missing.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// The library's handle, or null with the loader's reason in `why`.
void* openSharedLibrary(const std::string& file, std::string& why);
void closeSharedLibrary(void* library);  // one that turned out not to be the library wanted

// Finds functions one after the other; after the first that is missing, it looks no further.
class SymbolResolver {
 public:
  explicit SymbolResolver(void* library) : library_(library) {}

  template <class Function>
  void resolve(Function& out, const char* name) {
    if (!missing_.empty()) return;
    if (void* symbol = find(name)) out = reinterpret_cast<Function>(symbol);
  }

  bool complete() const { return missing_.empty(); }
  const std::string& missing() const { return missing_; }
  const std::string& why() const { return why_; }

 private:
  void* find(const char* name);

  void* library_;
  std::string missing_;
  std::string why_;
};

// Maps libraries, and everything they pull in, into the process on a thread of its own, so that opening one
// later on the main thread costs no more than a reference count: libcurl or SDL_image take about 10 ms of
// loading and relocation each, a whole frame. done() turns true once every one is mapped (or found missing,
// which the later open reports as usual).
class LibraryPreload {
 public:
  explicit LibraryPreload(std::vector<std::string> files);
  ~LibraryPreload();  // waits for the thread; what was opened since keeps the libraries loaded
  LibraryPreload(const LibraryPreload&) = delete;
  LibraryPreload& operator=(const LibraryPreload&) = delete;

  bool done() const { return done_.load(std::memory_order_acquire); }

 private:
  std::vector<std::string> files_;
  std::vector<void*> handles_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace eng
