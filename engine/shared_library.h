#pragma once
// Libraries opened at run time, for what is rarely needed (HTTP, decoding a downloaded picture): they and
// everything they pull in cost nothing until first used, and the game still runs where one is missing.
#include <string>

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

}  // namespace eng
