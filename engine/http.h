#pragma once
// Asynchronous HTTP GET and POST, driven by poll() from the frame loop: no callbacks into objects. A thread only
// waits on the transfers' sockets, to wake a sleeping window when an answer comes (engine/socket_watch.h).
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

enum class HttpError { None, BadUrl, Connect, Timeout, TooLarge, Status, Other };

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{20'000};
  size_t maxBytes = 2 * 1024 * 1024;
  int maxRedirects = 5;  // a GET follows redirects; once on https it follows only https ones
  std::string caFile;    // PEM file of the certificate authorities to trust instead of the system's
};

struct HttpResult {
  int status = 0;      // the server's status code, 0 when none came
  std::string body;    // any bytes, kept for Status errors too
  HttpError error = HttpError::None;
  std::string message;
  bool ok() const { return error == HttpError::None; }
};

struct HttpTransferState;

// A copyable handle on one request. Dropping every copy abandons the request; Http then frees it.
class HttpRequest {
 public:
  HttpRequest() = default;
  bool valid() const { return state_ != nullptr; }
  bool done() const;
  const HttpResult& result() const;  // meaningful once done()

 private:
  friend class Http;
  explicit HttpRequest(std::shared_ptr<HttpTransferState> state) : state_(std::move(state)) {}
  std::shared_ptr<HttpTransferState> state_;
};

class Http {
 public:
  Http();
  // Uses the named file in place of libcurl.so.4 (tests point it at one that is missing).
  explicit Http(std::string curlLibraryFile);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Only http:// and https://; anything else is done at once with BadUrl.
  HttpRequest get(std::string url, HttpOptions options = {});
  // Sends `body` as it stands. Redirects are not followed: they would turn the post into a GET without its
  // body, so a redirect answer ends as a Status error.
  HttpRequest post(std::string url, std::string body, std::string contentType, HttpOptions options = {});
  // Moves every transfer along without blocking; call once per frame.
  void poll();
  int activeCount() const;
  // Real seconds until poll() next has work of its own (curl's next time-out): kNoWake with nothing in flight.
  // Between, the sockets are watched and a transfer that moves wakes the frame loop; where nothing can wake
  // it (frameLoopWakes), 0 while anything is in flight.
  double wakeAfter() const;

 private:
  struct Post {
    std::string body, contentType;
  };
  HttpRequest start(std::string url, const HttpOptions& options, const Post* post);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

Http& http();

class World;
// Polls http() in every frame of the world. While a request is in flight a still window sleeps until curl's
// next time-out or until a transfer moves (see Http::wakeAfter), so that it neither runs 60 frames a second
// for a server that is slow to answer nor sleeps on an answer that has come.
void pollHttpEachFrame(World& world);

}  // namespace eng
