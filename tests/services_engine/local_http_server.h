#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers each path with a fixed reply, or never answers, and
// keeps every request it read.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
 public:
  struct Route {
    std::string reply;    // the raw bytes sent back: status line, headers and body
    bool silent = false;  // accept, read the request, then say nothing until the server stops
  };

  struct Request {
    std::string method, path, contentType, body;
  };

  // Paths without a route get a 404.
  explicit LocalHttpServer(std::map<std::string, Route> routes);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  // Replaces the answer to one path, for the requests that come after.
  void setRoute(const std::string& path, Route route);
  std::vector<Request> requests() const;
  // Sends `bytes` at last on every connection a silent route holds, and closes them: an answer that was late.
  void answerHeld(const std::string& bytes);
  size_t heldCount() const;  // connections a silent route holds now
  std::string url(const std::string& path) const;

  static std::string reply(int status, const std::string& body, bool withLength = true);
  // A port on which nothing listens (bound, then released).
  static int unusedPort();
  // A socket listening on 127.0.0.1 at a free port (set), or -1.
  static int listenOnLoopback(int& port);

 private:
  void serve();
  void answer(int client);

  mutable std::mutex mutex_;  // routes_ and requests_: the test changes and reads them while serve() runs
  std::map<std::string, Route> routes_;
  std::vector<Request> requests_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;  // silent connections, closed at the end (under mutex_)
  std::thread thread_;
};
