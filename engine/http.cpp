/*
 * Fetches over HTTP without blocking the frame, through libcurl's multi interface and a table of
 * functions loaded on first use. start() checks the address, sets up a transfer and queues it;
 * poll() then moves the transfers on and hands finished ones to complete(), which follows a
 * redirect or settles the result. The caller's HttpRequest and the transfer list share one
 * HttpTransferState, where the answer appears. Nothing advances between polls, so poll() must keep
 * being called; wakeAfter() says how long a sleeping loop may wait before the next. No lock guards
 * this state, so requests and polls belong on one thread.
 */
#include "engine/http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fmt/format.h>
#include <string_view>
#include <vector>

#include "engine/curl_library.h"
#include "engine/frame_wake.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/socket_watch.h"
#include "engine/world.h"

namespace eng {

// Curl is given raw pointers to this struct and to errorText, so it lives behind a shared_ptr: its
// address stays the same when the transfer list grows or moves its entries.
struct HttpTransferState {
  std::string url;      // as asked for (the log shows it)
  std::string current;  // where the transfer is now, after redirects
  const char* method = "GET";
  int redirectsLeft = 0;
  std::chrono::steady_clock::time_point deadline;  // the total time-out covers every redirect
  size_t maxBytes = 0;
  // Set by collectBody when it stops a transfer, since curl reports that only as a general write
  // error.
  bool overCap = false;
  bool done = false;
  HttpResult result;
  char errorText[CURL_ERROR_SIZE] = {};
};

// A request without state is never done, and its result is a default HttpResult.
bool HttpRequest::done() const { return state_ && state_->done; }

const HttpResult& HttpRequest::result() const {
  static const HttpResult none;
  return state_ ? state_->result : none;
}

namespace {
// The deleters carry the function table because the library is loaded at run time. unique_ptr does
// not call a deleter for a null handle, so an empty one may hold a null table.
struct EasyCleanup {
  const CurlApi* curl = nullptr;
  void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
struct MultiCleanup {
  const CurlApi* curl = nullptr;
  void operator()(CURLM* multi) const { curl->multiCleanup(multi); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  // The text must be longer than the prefix, so a bare scheme with nothing after it is refused.
  // Only the text is lowered; the prefix must be given in lower case.
  return text.size() > lowerPrefix.size() &&
         std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                    [](char want, char c) { return char(std::tolower(static_cast<unsigned char>(c))) == want; });
}

// The cast makes bytes above 0x7f compare as large values, so UTF-8 text does not count as control
// characters.
bool isSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }

bool isFetchable(std::string_view url) {
  bool clean = std::none_of(url.begin(), url.end(), isSpaceOrControl);
  return clean && (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"));
}

// Log lines leave out the query (it may carry tokens), a user and password, and control characters.
std::string printable(std::string_view url) {
  std::string out(url.substr(0, url.find_first_of("?#")));
  size_t scheme = out.find("://");
  size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
  size_t at = out.find('@', authority);
  // An @ after the first slash belongs to the path and stays. With no slash, find() gives npos,
  // which is greater than any position, so the user part is still removed.
  if (at != std::string::npos && at < out.find('/', authority)) out.erase(authority, at + 1 - authority);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  return out;
}

void finish(HttpTransferState& state, HttpError error, std::string message) {
  // Every ending comes through here, whether good or bad. The status and body are set or cleared
  // by the caller beforehand; the log line reads the message from the result, as the parameter has
  // been moved from.
  state.done = true;
  state.result.error = error;
  state.result.message = std::move(message);
  if (error != HttpError::None)
    Log::warning(fmt::format("HTTP {} {} failed: {}", state.method, printable(state.url), state.result.message));
}

size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<HttpTransferState*>(user);
  size_t n = size * count;
  // An answer of exactly maxBytes passes: with a cap of 1000 and 900 held, 100 more are taken and
  // 101 abort. Curl hands over the data already decompressed, so this also stops a small packed
  // answer that unpacks to a large one.
  if (state->result.body.size() + n > state->maxBytes) {
    state->overCap = true;
    return 0;  // makes curl abort the transfer
  }
  state->result.body.append(data, n);
  return n;
}

HttpError classify(CURLcode code, bool overCap) {
  switch (code) {
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    // A write error means the cap only when collectBody has flagged it.
    case CURLE_WRITE_ERROR: return overCap ? HttpError::TooLarge : HttpError::Other;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Connect;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadUrl;
    default: return HttpError::Other;
  }
}

void settle(const CurlApi& curl, CURL* easy, HttpTransferState& state, CURLcode code) {
  // Stays 0 when no answer arrived at all. A transfer that broke off after its headers keeps the
  // status it got, so the error, not the status, tells whether it succeeded.
  long status = 0;
  curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  state.result.status = int(status);
  if (code == CURLE_OK) {
    // To curl, any complete answer is a success, so a 404 arrives here with CURLE_OK. It becomes
    // HttpError::Status and keeps its body, which may explain the failure.
    if (status >= 200 && status < 300) finish(state, HttpError::None, "");
    else finish(state, HttpError::Status, fmt::format("server answered {}", status));
    return;
  }
  // A broken transfer may have delivered part of the body, which must not pass for an answer.
  state.result.body.clear();
  HttpError error = classify(code, state.overCap);
  // The most telling text wins: the cap, then curl's own detail for this transfer, then the
  // general text for the code.
  std::string message = error == HttpError::TooLarge ? fmt::format("answer is larger than {} bytes", state.maxBytes)
                        : state.errorText[0]     ? std::string(state.errorText)
                                                 : std::string(curl.easyStrerror(code));
  finish(state, error, std::move(message));
}

void configure(const CurlApi& curl, CURL* easy, HttpTransferState& state, const HttpOptions& options) {
  state.current = state.url;
  state.redirectsLeft = std::max(0, options.maxRedirects);
  state.deadline = std::chrono::steady_clock::now() + options.totalTimeout;
  curl.easySetopt(easy, CURLOPT_URL, state.current.c_str());
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
  // Curl keeps this pointer and the error buffer's without copying, so the state must last as long
  // as the transfer can run.
  curl.easySetopt(easy, CURLOPT_WRITEDATA, &state);
  curl.easySetopt(easy, CURLOPT_ERRORBUFFER, state.errorText);
  // Keeps curl from using signals for its time-outs, which do not go well with several threads.
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()));
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, long(options.totalTimeout.count()));
  // Stops early when the server announces a larger size; an answer of unannounced length is caught
  // by collectBody.
  curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
  // Redirects are followed here, one at a time, so that each one can be checked (Impl::followRedirect).
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!options.caFile.empty()) curl.easySetopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
  curl.easySetopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.easySetopt(easy, CURLOPT_USERAGENT, "brightmoor");
}

struct HeaderCleanup {
  const CurlApi* curl = nullptr;
  void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};
using Headers = std::unique_ptr<curl_slist, HeaderCleanup>;

// A post's body (copied by curl) and its type; no redirects, see Http::post.
bool configurePost(const CurlApi& curl, CURL* easy, const std::string& body, const std::string& type, Headers& headers) {
  // Curl does not copy the header list, so the caller must keep `headers` until the transfer is
  // over; start() moves it into the Transfer.
  headers.reset(curl.slistAppend(nullptr, ("Content-Type: " + type).c_str()));
  if (!headers) return false;
  curl.easySetopt(easy, CURLOPT_HTTPHEADER, headers.get());
  // The size must be set before the body is copied: otherwise curl would measure it as a C string
  // and cut it at the first zero byte.
  curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  curl.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  return true;
}
}  // namespace

// Owns the library handles and the running transfers. A transfer in the list implies that curl and
// multi are set, which is why the methods working on one do not test them.
struct Http::Impl {
  struct Transfer {
    Headers headers;  // declared first: freed after the transfer that uses it
    Easy easy;
    std::shared_ptr<HttpTransferState> state;
  };
  std::string libraryFile;
  bool loadTried = false;
  const CurlApi* curl = nullptr;  // null until the first request, and for good when the library is missing
  std::unique_ptr<CURLM, MultiCleanup> multi;
  std::vector<Transfer> transfers;
  SocketWatch sockets;  // declared last: its thread stops first

  explicit Impl(std::string file) : libraryFile(std::move(file)) {}

  ~Impl() {
    for (auto& t : transfers) {
      // Curl wants each easy handle taken out of the multi handle before either is freed; the
      // members are destroyed after this body, the transfers before multi.
      curl->multiRemoveHandle(multi.get(), t.easy.get());
      // A request may outlive its Http, and would otherwise wait for ever for done().
      if (!t.state->done) finish(*t.state, HttpError::Other, "shut down before the answer came");
    }
  }

  // Loaded on the first request only, and tried once: most runs never fetch anything.
  void load() {
    if (loadTried) return;
    loadTried = true;
    curl = loadCurlLibrary(libraryFile);
    // The library can load and multiInit still fail; multi is then null and start() reports it for
    // each request.
    if (curl) multi = {curl->multiInit(), MultiCleanup{curl}};
  }

  void forget(std::vector<Transfer>::iterator it) {
    // Taken out of the multi handle first, because erasing the entry frees the easy handle.
    // References and iterators to this entry and later ones are invalid afterwards.
    curl->multiRemoveHandle(multi.get(), it->easy.get());
    transfers.erase(it);
  }

  // Nobody holds the request any more: stop it instead of fetching for nothing.
  void dropAbandoned() {
    for (auto it = transfers.begin(); it != transfers.end();) {
      // A count of 1 means that just this list still holds the state. No result is set and nothing
      // is logged, as nobody could read it.
      if (it->state.use_count() == 1) {
        curl->multiRemoveHandle(multi.get(), it->easy.get());
        it = transfers.erase(it);
      } else {
        ++it;
      }
    }
  }

  void complete(CURL* easy, CURLcode code) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.easy.get() == easy; });
    if (it == transfers.end()) return;
    // On true the entry may already be erased, so `it` must not be used again.
    if (code == CURLE_OK && followRedirect(*it)) return;
    settle(*curl, easy, *it->state, code);
    forget(it);
  }

  // A GET answered with a redirect goes on to the new place, unless that would leave https for http (what
  // came over https must not be swapped on the way), the redirects are used up or the time is. True when the
  // transfer goes on or has ended here.
  bool followRedirect(Transfer& t) {
    HttpTransferState& state = *t.state;
    long status = 0;
    char* location = nullptr;
    curl->easyGetinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    curl->easyGetinfo(t.easy.get(), CURLINFO_REDIRECT_URL, &location);
    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // A post, or a redirect that names no place to go, is settled as it stands, so a 302 ends as
    // HttpError::Status.
    if (!redirect || !location || std::string_view(state.method) != "GET") return false;
    // The text belongs to curl's handle, so it is copied before the handle is used again.
    std::string next = location;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(state.deadline - std::chrono::steady_clock::now());
    if (startsWithNoCase(state.current, "https://") && !startsWithNoCase(next, "https://"))
      return end(t, HttpError::BadUrl, fmt::format("refused a redirect from https to {}", printable(next)));
    if (!isFetchable(next)) return end(t, HttpError::BadUrl, "redirected to an address that cannot be fetched");
    // With maxRedirects at 2 the counter reads 2, then 1, and both go on; the third redirect finds
    // 0 and ends. At 0 none is followed.
    if (state.redirectsLeft-- <= 0) return end(t, HttpError::Other, "too many redirects");
    if (left.count() <= 0) return end(t, HttpError::Timeout, "the time ran out during the redirects");
    // Curl starts a finished handle again only after it has been removed and added anew; its other
    // options stay set.
    curl->multiRemoveHandle(multi.get(), t.easy.get());
    state.current = std::move(next);
    // The redirect may have had a body of its own, which would otherwise end up in front of the
    // real answer and count towards the cap.
    state.result.body.clear();
    state.overCap = false;
    state.errorText[0] = '\0';
    curl->easySetopt(t.easy.get(), CURLOPT_URL, state.current.c_str());
    // Only what is left of the total: 10 seconds with 3 used gives 7000 ms, so a chain of
    // redirects cannot stretch the limit.
    curl->easySetopt(t.easy.get(), CURLOPT_TIMEOUT_MS, long(left.count()));
    if (curl->multiAddHandle(multi.get(), t.easy.get()) != CURLM_OK)
      return end(t, HttpError::Other, "could not queue the transfer");
    return true;
  }

  // The sockets curl waits on now, to be watched until the next poll.
  void watchSockets() {
    std::vector<pollfd> watched;
    fd_set read, write, error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    // Stays -1 when curl has no socket yet, so the loop does not run and an empty set goes to the
    // watcher, replacing the previous one.
    int maxFd = -1;
    if (!transfers.empty() && curl->multiFdset(multi.get(), &read, &write, &error, &maxFd) == CURLM_OK)
      for (int fd = 0; fd <= maxFd; ++fd) {
        short events = short((FD_ISSET(fd, &read) ? POLLIN : 0) | (FD_ISSET(fd, &write) ? POLLOUT : 0) |
                             (FD_ISSET(fd, &error) ? POLLPRI : 0));
        if (events) watched.push_back({fd, events, 0});
      }
    sockets.watch(std::move(watched));
  }

  // Finishes a transfer from within followRedirect and erases it, so `t` is gone on return. The
  // constant true lets callers return it directly as "handled here".
  bool end(Transfer& t, HttpError error, std::string message) {
    long status = 0;
    curl->easyGetinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    t.state->result.status = int(status);
    t.state->result.body.clear();
    finish(*t.state, error, std::move(message));
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& x) { return &x == &t; });
    if (it != transfers.end()) forget(it);
    return true;
  }
};

Http::Http() : Http(kCurlLibraryFile) {}

Http::Http(std::string curlLibraryFile) : impl_(std::make_unique<Impl>(std::move(curlLibraryFile))) {}

Http::~Http() = default;

HttpRequest Http::get(std::string url, HttpOptions options) { return start(std::move(url), options, nullptr); }

HttpRequest Http::post(std::string url, std::string body, std::string contentType, HttpOptions options) {
  // Lives until start() returns, which is enough because curl takes its own copy of the body.
  Post post{std::move(body), std::move(contentType)};
  return start(std::move(url), options, &post);
}

HttpRequest Http::start(std::string url, const HttpOptions& options, const Post* post) {
  auto state = std::make_shared<HttpTransferState>();
  state->url = std::move(url);
  state->method = post ? "POST" : "GET";
  state->maxBytes = options.maxBytes;
  // Made before the state is moved into the list. Each failure below returns it already finished,
  // so callers get a request with an error, never an exception or a null.
  HttpRequest request(state);
  if (!isFetchable(state->url)) {
    finish(*state, HttpError::BadUrl, "only http:// and https:// addresses can be fetched");
    return request;
  }
  impl_->load();
  const CurlApi* curl = impl_->curl;
  if (!curl) {
    finish(*state, HttpError::Other, "HTTP is unavailable: libcurl is missing or did not start");
    return request;
  }
  Easy easy(curl->easyInit(), EasyCleanup{curl});
  if (!easy || !impl_->multi) {
    finish(*state, HttpError::Other, "could not start a transfer");
    return request;
  }
  configure(*curl, easy.get(), *state, options);
  Headers headers(nullptr, HeaderCleanup{curl});
  if (post && !configurePost(*curl, easy.get(), post->body, post->contentType, headers)) {
    finish(*state, HttpError::Other, "could not set up the post");
    return request;
  }
  // This only queues the transfer; the exchange itself is driven by poll().
  if (curl->multiAddHandle(impl_->multi.get(), easy.get()) != CURLM_OK) {
    finish(*state, HttpError::Other, "could not queue the transfer");
    return request;
  }
  impl_->transfers.push_back({std::move(headers), std::move(easy), std::move(state)});
  return request;
}

void Http::poll() {
  if (!impl_->curl) return;
  // Done first, so that no work goes into answers nobody waits for.
  impl_->dropAbandoned();
  if (!impl_->transfers.empty()) {
    int running = 0;
    impl_->curl->multiPerform(impl_->multi.get(), &running);
    int left = 0;
    // The message is invalid once its handle is removed, so complete() gets the handle and code by
    // value. A redirect queued in this loop moves on at the next poll.
    while (CURLMsg* message = impl_->curl->multiInfoRead(impl_->multi.get(), &left))
      if (message->msg == CURLMSG_DONE) impl_->complete(message->easy_handle, message->data.result);
  }
  // Also runs with no transfers left, so that the watcher lets go of the old sockets.
  if (frameLoopWakes()) impl_->watchSockets();
}

int Http::activeCount() const { return int(impl_->transfers.size()); }

double Http::wakeAfter() const {
  if (impl_->transfers.empty()) return kNoWake;
  // With nothing to wake the loop when data arrives, every frame has to poll.
  if (!frameLoopWakes()) return 0;
  long ms = -1;
  if (impl_->curl->multiTimeout(impl_->multi.get(), &ms) != CURLM_OK) return 0;
  // Curl gives -1 when it has no timer running. So 250 becomes 0.25 seconds, while -1 leaves the
  // waking to the sockets, or to the 0.05 second limit below when none is watched.
  double seconds = ms < 0 ? kNoWake : double(ms) / 1000;
  // Nothing to wait on yet (a connection about to be made, a name being looked up): curl asks to be called
  // again soon.
  if (!impl_->sockets.watching()) seconds = std::min(seconds, 0.05);
  return seconds;
}

Http& http() {
  // Built on the first call and kept until the program ends; the library itself still waits for
  // the first request.
  static Http instance;
  return instance;
}

void pollHttpEachFrame(World& world) {
  // The hooks hold no state and use the shared instance, so installing them for a second world
  // merely polls the same transfers more often.
  world.addFrameHook([] { http().poll(); }, [] { return http().wakeAfter(); });
}

}  // namespace eng
