#include "services/StorePage.h"

#include <cctype>

#include "engine/settings.h"
#include "engine/url_opener.h"

namespace {
// Query-value escaping: letters, digits and "-._~" stay, everything else is %XX.
std::string escapeQueryValue(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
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
}  // namespace

std::string storeDetailsUrl() {
  const auto& s = eng::settings();
  std::string host = s.string("store_host", "https://play.example.com");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/store/apps/details?id=" + escapeQueryValue(s.string("package_id", "com.tallowind.brightmoor"));
}

void openStoreDetailsPage() { eng::openUrl(storeDetailsUrl()); }
