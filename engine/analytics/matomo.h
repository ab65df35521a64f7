#pragma once
// A self-hosted Matomo server's HTTP Tracking API: screen views go as page views, level events as events
// (category, action, name, value). Hits are posted in bulk (a JSON object listing one tracking query per hit),
// which needs no token_auth for ordinary hits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analytics/hit.h"
#include "engine/http.h"

namespace eng::analytics {

struct MatomoConfig {
  std::string endpoint;  // the tracker, ".../matomo.php"; empty: no server
  int siteId = 0;        // idsite
  // token_auth: only needed to date a hit more than a day back (a long time offline). A secret: it goes in
  // the body of the post, never in a URL or a log line.
  std::string token;
  std::string pageUrlBase;  // screens are pages under it: "https://<package id>/"
  size_t queueCap = 1000;   // hits kept while the server cannot be reached
  size_t batchSize = 50;    // hits per post
  HttpOptions http{std::chrono::milliseconds(10'000), std::chrono::milliseconds(20'000), 64 * 1024};

  bool enabled() const { return !endpoint.empty() && siteId > 0; }
  // "analytics_url" (the server's address, with or without "matomo.php"), "analytics_site_id",
  // "analytics_token", "analytics_queue_max" and "package_id". A bad address or site id logs one line and
  // leaves the server out.
  static MatomoConfig fromSettings();
};

// The tracker's address for a server address: "https://stats.example.org" -> ".../matomo.php"; an address
// naming a .php file is kept.
std::string trackerEndpoint(std::string_view address);

// One hit as a tracking query ("?idsite=1&rec=1&..."), sent at `nowSeconds` (Unix time).
std::string trackingQuery(const Hit& hit, const MatomoConfig& config, std::string_view visitorId, int64_t nowSeconds);

// Percent-encoding of everything but letters, digits and "-._~".
std::string percentEncoded(std::string_view text);

// What the server said to a bulk post: taken when it answered 2xx with Matomo's {"status": "success", ...}.
// Anything else (an error page, a captive portal's 200) is not taken, so the hits wait and go again.
struct BulkAnswer {
  bool taken = false;
  long tracked = 0, invalid = 0;
  std::string why;  // when not taken
};
BulkAnswer readBulkAnswer(const HttpResult& result);

}  // namespace eng::analytics
