#pragma once
// Asynchronous HTTP GET and POST, driven by poll() from the frame loop: no threads, no callbacks into objects.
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
// Polls http() in every frame of the world. While a request is in flight the world asks for every frame, so
// that a still window does not sleep on an answer that has come.
void pollHttpEachFrame(World& world);

}  // namespace eng
