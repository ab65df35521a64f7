/*
 * Builds the tracker's address and the query for a hit, and judges the server's reply; the posting
 * itself is left to the caller. fromSettings sets the endpoint last, after its checks, so each
 * early return leaves enabled() false. The caller runs its hits through trackingQuery, posts them,
 * and gives the HTTP result to readBulkAnswer, whose taken flag decides whether the hits may leave
 * the queue.
 */
#include "engine/analytics/matomo.h"

#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace eng::analytics {
namespace {
using Json = nlohmann::json;

// A hit dated further back than this needs token_auth; without one it is recorded when it arrives.
constexpr int64_t kUnauthenticatedPastSeconds = 23 * 3600;  // the server allows 24 hours; keep a margin

bool isWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

void add(std::string& query, std::string_view key, std::string_view value) {
  query += query.empty() ? '?' : '&';
  query += key;
  query += '=';
  // Only the value is encoded, so keys must already be plain query text.
  query += percentEncoded(value);
}
}  // namespace

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char c : text) {
    // Unsigned, because a negative char would shift to a negative index into kHex. A space, 0x20,
    // becomes %20, and each byte of a multi-byte UTF-8 character is encoded on its own.
    auto u = static_cast<unsigned char>(c);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string trackerEndpoint(std::string_view address) {
  std::string url(address);
  std::string_view path(url);
  path = path.substr(0, path.find_first_of("?#"));
  if (path.ends_with(".php")) return url;
  if (!url.ends_with('/')) url += '/';
  return url + "matomo.php";
}

MatomoConfig MatomoConfig::fromSettings() {
  const Settings& s = settings();
  MatomoConfig config;
  std::string address = s.string("analytics_url");
  config.pageUrlBase = eng::format("https://{}/", s.string("package_id", "brightmoor"));
  config.token = s.string("analytics_token");
  int cap = s.integer("analytics_queue_max", int(config.queueCap));
  if (cap >= 1) config.queueCap = size_t(cap);
  else Log::warning("Setting \"analytics_queue_max\" must be 1 or more; using the default");
  // No address is a normal setup without a server, so nothing is logged. The queue cap, token and
  // page base are already filled in.
  if (address.empty()) return config;
  if (!isWebAddress(address)) {
    Log::error("Setting \"analytics_url\" is not an http:// or https:// address; hits go to the file only");
    return config;
  }
  config.siteId = s.integer("analytics_site_id", 0);
  if (config.siteId <= 0) {
    Log::error("Setting \"analytics_site_id\" must be a site number of 1 or more; hits go to the file only");
    return config;
  }
  config.endpoint = trackerEndpoint(address);
  return config;
}

std::string trackingQuery(const Hit& hit, const MatomoConfig& config, std::string_view visitorId, int64_t now) {
  std::string query;
  add(query, "idsite", std::to_string(config.siteId));
  add(query, "rec", "1");
  add(query, "apiv", "1");
  add(query, "_id", visitorId);
  // The screen is encoded twice on purpose: once as a path segment of the page address, then again
  // by add() as part of a query value. "Level 1" becomes Level%201 and is sent as Level%25201.
  if (!hit.screen.empty()) add(query, "url", config.pageUrlBase + percentEncoded(hit.screen));
  if (hit.kind == Hit::Kind::Screen) {
    add(query, "action_name", hit.screen);
  } else {
    add(query, "ca", "1");  // an event, never counted as a page view
    add(query, "e_c", hit.category);
    add(query, "e_a", hit.action);
    if (!hit.label.empty()) add(query, "e_n", hit.label);
    add(query, "e_v", std::to_string(hit.value));
  }
  // With now = 100000, a hit at 20000 is 80000 s old, under the limit of 82800, and is dated
  // without a token; one at 10000 is 90000 s old and needs the token. A hit from the future, after
  // the clock was set back, goes undated either way.
  bool recent = hit.unixSeconds <= now && now - hit.unixSeconds < kUnauthenticatedPastSeconds;
  if (hit.unixSeconds > 0 && hit.unixSeconds <= now && (recent || !config.token.empty()))
    add(query, "cdt", std::to_string(hit.unixSeconds));
  return query;
}

BulkAnswer readBulkAnswer(const HttpResult& result) {
  BulkAnswer answer;
  if (!result.ok()) {
    answer.why = result.message.empty() ? "no answer" : result.message;
    return answer;
  }
  Json body = Json::parse(result.body, nullptr, false);
  // is_object() has to come first, since value() throws on any other kind of JSON.
  if (!body.is_object() || body.value("status", "") != "success") {
    answer.why = "the answer is not the tracker's";
    return answer;
  }
  answer.taken = true;
  // A count that is missing or not whole reads as 0 and does not change whether the post was
  // taken.
  auto count = [&](const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<long>() : 0L;
  };
  answer.tracked = count("tracked");
  answer.invalid = count("invalid");
  return answer;
}

}  // namespace eng::analytics
