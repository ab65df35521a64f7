#pragma once
// libcurl's entry points, found at run time: the game pays for curl and the TLS stack behind it only once a request
// is made, and still runs (without HTTP) where the library is missing.
#include <curl/curl.h>

#include <string>

namespace eng {

inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

struct CurlApi {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
  CURLMcode (*multiFdset)(CURLM* multi, fd_set* read, fd_set* write, fd_set* error, int* maxFd) = nullptr;
  CURLMcode (*multiTimeout)(CURLM* multi, long* ms) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL* easy) = nullptr;
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;
  curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
  void (*slistFreeAll)(curl_slist* list) = nullptr;
};

// Opens `fileName`, finds every entry point and runs curl_global_init. A library that came up is kept for the life
// of the process (curl's global state is never torn down) and handed out again on later calls. When it cannot be
// used: one error line saying why, and null; the caller remembers that instead of asking again.
const CurlApi* loadCurlLibrary(const std::string& fileName);

}  // namespace eng
