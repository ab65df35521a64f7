/*
 * Wraps dlopen, dlsym and dlclose, passing on the loader's error text, and can open a list of
 * libraries on a background thread.
 */
#include "engine/shared_library.h"

#include <dlfcn.h>

namespace eng {
namespace {

std::string lastDlError() {
  // dlerror() clears the message it returns, so this must directly follow the failed call and be
  // read once.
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

LibraryPreload::LibraryPreload(std::vector<std::string> files) : files_(std::move(files)) {
  thread_ = std::thread([this] {
    for (const std::string& file : files_) handles_.push_back(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    done_.store(true, std::memory_order_release);
  });
}

LibraryPreload::~LibraryPreload() {
  // Joining comes first because the thread appends to handles_ until it ends. Failed opens left
  // null handles, which closeSharedLibrary skips.
  if (thread_.joinable()) thread_.join();
  for (void* handle : handles_) closeSharedLibrary(handle);
}

}  // namespace eng
