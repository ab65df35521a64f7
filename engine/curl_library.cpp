/*
 * Brings curl up in steps: open the shared library, fill a table of function pointers, run the
 * global initialisation, then store the table under its file name. A failure at any step is logged
 * and gives null; a later call with a stored name skips all the steps.
 */
#include "engine/curl_library.h"

#include <fmt/format.h>
#include <map>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace eng {

namespace {

constexpr const char* kPackageHint = "install the Debian package libcurl4";

// Looking a symbol up by name checks no types, so each string must name the function whose
// signature its CurlApi field declares. Failures are not tested here; openLibrary asks the
// resolver once after the whole batch.
void resolveAll(SymbolResolver& r, CurlApi& api) {
  r.resolve(api.globalInit, "curl_global_init");
  r.resolve(api.multiInit, "curl_multi_init");
  r.resolve(api.multiCleanup, "curl_multi_cleanup");
  r.resolve(api.multiAddHandle, "curl_multi_add_handle");
  r.resolve(api.multiRemoveHandle, "curl_multi_remove_handle");
  r.resolve(api.multiPerform, "curl_multi_perform");
  r.resolve(api.multiInfoRead, "curl_multi_info_read");
  r.resolve(api.multiFdset, "curl_multi_fdset");
  r.resolve(api.multiTimeout, "curl_multi_timeout");
  r.resolve(api.easyInit, "curl_easy_init");
  r.resolve(api.easyCleanup, "curl_easy_cleanup");
  r.resolve(api.easySetopt, "curl_easy_setopt");
  r.resolve(api.easyGetinfo, "curl_easy_getinfo");
  r.resolve(api.easyStrerror, "curl_easy_strerror");
  r.resolve(api.slistAppend, "curl_slist_append");
  r.resolve(api.slistFreeAll, "curl_slist_free_all");
}

bool openLibrary(const std::string& fileName, CurlApi& api) {
  std::string why;
  void* library = openSharedLibrary(fileName, why);
  if (!library) {
    Log::error(fmt::format("HTTP is unavailable: {} could not be loaded ({}); {}", fileName, why, kPackageHint));
    return false;
  }
  SymbolResolver resolver(library);
  resolveAll(resolver, api);
  if (!resolver.complete()) {
    Log::error(fmt::format("HTTP is unavailable: {} has no {} ({}); {}", fileName, resolver.missing(), resolver.why(),
                           kPackageHint));
    // Pointers already resolved into api die with the library, so after false the table must not
    // be used; loadCurlLibrary drops its local copy.
    closeSharedLibrary(library);
    return false;
  }
  return true;  // stays open: curl's global state lives in it
}

bool initialise(const std::string& fileName, const CurlApi& api) {
  CURLcode code = api.globalInit(CURL_GLOBAL_DEFAULT);
  if (code == CURLE_OK) return true;
  Log::error(fmt::format("HTTP is unavailable: {} could not be initialised ({})", fileName, api.easyStrerror(code)));
  return false;
}

}  // namespace

const CurlApi* loadCurlLibrary(const std::string& fileName) {
  // Never destroyed: the engine's own client is a static too, and it may close its transfers after this
  // function's statics are gone.
  static auto& loaded = *new std::map<std::string, CurlApi>;
  // Only successes are stored, so a name that failed is tried, and its error logged, again on the
  // next call.
  if (auto it = loaded.find(fileName); it != loaded.end()) return &it->second;
  CurlApi api;
  // The order matters: initialise calls through api.globalInit, which is null until openLibrary
  // has filled the table.
  if (!openLibrary(fileName, api) || !initialise(fileName, api)) return nullptr;
  // A std::map does not move its elements when others are added, so pointers handed out earlier
  // stay valid.
  return &loaded.emplace(fileName, api).first->second;
}

}  // namespace eng
