#include "engine/shared_library.h"

#include <dlfcn.h>

namespace eng {
namespace {

std::string lastDlError() {
  const char* text = dlerror();
  return text ? text : "no reason given";
}

}  // namespace

void* openSharedLibrary(const std::string& file, std::string& why) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) why = lastDlError();
  return library;
}

void closeSharedLibrary(void* library) {
  if (library) dlclose(library);
}

void* SymbolResolver::find(const char* name) {
  void* symbol = dlsym(library_, name);
  if (!symbol) {
    missing_ = name;
    why_ = lastDlError();
  }
  return symbol;
}

}  // namespace eng
