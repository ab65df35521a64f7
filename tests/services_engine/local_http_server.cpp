#include "tests/services_engine/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "tests/support/wait_for.h"

namespace {

size_t contentLength(const std::string& head) {
  for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
    size_t at = head.find(name);
    if (at != std::string::npos) return size_t(std::strtoul(head.c_str() + at + std::strlen(name), nullptr, 10));
  }
  return 0;
}

std::string headerValue(const std::string& head, const char* name) {
  size_t at = head.find(name);
  if (at == std::string::npos) return {};
  at += std::strlen(name);
  while (at < head.size() && head[at] == ' ') ++at;
  return head.substr(at, head.find("\r\n", at) - at);
}

// The request line, headers and body; an empty path when the client sent nothing useful before the deadline
// or the server stopped. The client may be slow on a loaded machine: the deadline is generous.
LocalHttpServer::Request readRequest(int client, const std::atomic<bool>& stop) {
  std::string bytes;
  auto deadline = std::chrono::steady_clock::now() + testsupport::kOutsideDeadline;
  char buffer[4096];
  auto complete = [&] {
    size_t end = bytes.find("\r\n\r\n");
    return end != std::string::npos && bytes.size() >= end + 4 + contentLength(bytes.substr(0, end + 2));
  };
  while (!complete() && !stop && std::chrono::steady_clock::now() < deadline) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    bytes.append(buffer, size_t(n));
  }
  LocalHttpServer::Request request;
  size_t headEnd = bytes.find("\r\n\r\n");
  size_t start = bytes.find(' ');
  size_t end = start == std::string::npos ? start : bytes.find(' ', start + 1);
  if (headEnd == std::string::npos || end == std::string::npos || end > headEnd) return request;
  std::string head = bytes.substr(0, headEnd + 2);
  request.method = bytes.substr(0, start);
  request.path = bytes.substr(start + 1, end - start - 1);
  request.contentType = headerValue(head, "\r\nContent-Type:");
  request.body = bytes.substr(headEnd + 4, contentLength(head));
  return request;
}

void sendAll(int client, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client hung up (or stopped reading for too long)
    sent += size_t(n);
  }
}
}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
  listener_ = listenOnLoopback(port_);
  if (listener_ >= 0) thread_ = std::thread(&LocalHttpServer::serve, this);
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) close(fd);  // the serving thread is gone: nothing else touches held_
  if (listener_ >= 0) close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::reply(int status, const std::string& body, bool withLength) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " Test\r\nConnection: close\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

int LocalHttpServer::listenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

int LocalHttpServer::unusedPort() {
  int port = 0;
  int fd = listenOnLoopback(port);
  if (fd >= 0) close(fd);
  return port;
}

void LocalHttpServer::serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) answer(client);
  }
}

void LocalHttpServer::setRoute(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void LocalHttpServer::answerHeld(const std::string& bytes) {
  std::vector<int> held;
  {
    std::lock_guard lock(mutex_);
    held.swap(held_);
  }
  for (int client : held) {
    sendAll(client, bytes);
    shutdown(client, SHUT_WR);
    close(client);
  }
}

size_t LocalHttpServer::heldCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::answer(int client) {
  timeval sendLimit{2, 0};
  setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
  Request request = readRequest(client, stop_);
  Route route{reply(404, "not here")};
  {
    std::lock_guard lock(mutex_);
    if (!request.path.empty()) requests_.push_back(request);
    // The path alone picks the route: a query does not change it.
    auto found = routes_.find(request.path.substr(0, request.path.find('?')));
    if (found == routes_.end()) found = routes_.find(request.path);
    if (found != routes_.end()) route = found->second;
    if (route.silent) {
      held_.push_back(client);  // with the request, so that a test that sees the one can answer the other
      return;
    }
  }
  sendAll(client, route.reply);
  shutdown(client, SHUT_WR);
  close(client);
}
