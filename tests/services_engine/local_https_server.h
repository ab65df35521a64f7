#pragma once
// A tiny HTTPS server on 127.0.0.1 for tests, with a certificate of its own made at start (for 127.0.0.1,
// valid one hour): answers each path with a fixed reply and counts the requests it answered.
#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "tests/services_engine/temp_dir.h"

struct ssl_ctx_st;

class LocalHttpsServer {
 public:
  // path -> the raw bytes sent back (LocalHttpServer::reply makes them); other paths get a 404.
  explicit LocalHttpsServer(std::map<std::string, std::string> replies);
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  bool ok() const { return thread_.joinable(); }
  std::string url(const std::string& path) const;
  // The server's certificate as a PEM file: the authority a client must trust.
  const std::string& caFile() const { return caFile_; }
  int answered() const { return answered_; }

 private:
  bool makeContext();
  void serve();
  void answer(int client);

  std::map<std::string, std::string> replies_;
  TempDir dir_;
  std::string caFile_;
  ssl_ctx_st* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread thread_;
};
