/*
 * Builds store links from settings and passes them to the URL opener. Both details pages and the
 * publisher search go through openWebLink, which checks the scheme first, so a changed host
 * setting cannot start another kind of link. Only values placed in the query are escaped; the host
 * is used as configured, less its trailing slashes.
 */
#include "services/StorePage.h"

#include <cctype>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/url_opener.h"

namespace {
// Query-value escaping: letters, digits and "-._~" stay, everything else is %XX.
std::string escapeQueryValue(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned because std::isalnum needs a non-negative value and the shifts below need 0
  // to 255: ":" is 0x3A, giving "%3A".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool isWebLink(const std::string& url) {
  std::string scheme = url.substr(0, url.find("://"));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Without "://" the substring above is the whole text, so a bare "http" would match the scheme;
  // the separator is therefore tested too.
  return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// Store links go to the opener only as web addresses (a mail or file link from a mistyped host would not).
bool openWebLink(const std::string& url, const char* what) {
  if (!isWebLink(url)) {
    eng::Log::warning(std::string(what) + ": the store host is not an http or https address; nothing is opened");
    return false;
  }
  return eng::openUrl(url);
}

std::string storeHost() {
  std::string host = eng::settings().string("store_host", "https://play.example.com");
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The paths added by the callers begin with "/", so a slash left here would be doubled.
  return host;
}
}  // namespace

std::string storeDetailsUrl(const std::string& packageId) {
  return storeHost() + "/store/apps/details?id=" + escapeQueryValue(packageId);
}

std::string storePublisherUrl() {
  std::string account = eng::settings().string("publisher_account", "Tallowind");
  return storeHost() + "/store/search?q=" + escapeQueryValue("pub:" + account) + "&c=apps";
}

void openStorePublisherPage() { openWebLink(storePublisherUrl(), "Store search"); }

std::string storeDetailsUrl() {
  return storeDetailsUrl(eng::settings().string("package_id", "com.tallowind.brightmoor"));
}

void openStoreDetailsPage() { openWebLink(storeDetailsUrl(), "Store page"); }

bool openStoreDetailsPage(const std::string& packageId) {
  if (packageId.empty()) {
    eng::Log::info("Store page: this app has not arrived yet; nothing is opened");
    return false;
  }
  return openWebLink(storeDetailsUrl(packageId), "Store page");
}
