#include "tests/services_engine/local_https_server.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "tests/services_engine/local_http_server.h"

namespace {

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;

// A self-signed certificate for 127.0.0.1, valid from a minute ago for an hour.
Certificate selfSigned(EVP_PKEY* key) {
  Certificate cert(X509_new());
  if (!cert) return nullptr;
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  const std::pair<int, const char*> extensions[] = {{NID_subject_alt_name, "IP:127.0.0.1"},
                                                     {NID_basic_constraints, "critical,CA:TRUE"}};
  for (auto [nid, value] : extensions) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return nullptr;
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {
  if (!makeContext()) return;
  listener_ = LocalHttpServer::listenOnLoopback(port_);
  if (listener_ >= 0) thread_ = std::thread(&LocalHttpsServer::serve, this);
}

LocalHttpsServer::~LocalHttpsServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
  SSL_CTX_free(context_);
}

bool LocalHttpsServer::makeContext() {
  Key key(EVP_EC_gen("P-256"));
  Certificate cert = key ? selfSigned(key.get()) : nullptr;
  if (!cert) return false;
  caFile_ = dir_.file("server.pem");
  FILE* pem = std::fopen(caFile_.c_str(), "w");
  if (!pem) return false;
  bool written = PEM_write_X509(pem, cert.get()) == 1;
  std::fclose(pem);
  context_ = SSL_CTX_new(TLS_server_method());
  return written && context_ && SSL_CTX_use_certificate(context_, cert.get()) == 1 &&
         SSL_CTX_use_PrivateKey(context_, key.get()) == 1;
}

std::string LocalHttpsServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpsServer::serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    answer(client);
    close(client);
  }
}

// One request, one answer, then the connection closes. A client that stalls is given up after the wait.
void LocalHttpsServer::answer(int client) {
  timeval limit{5, 0};
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  std::unique_ptr<SSL, Freer<SSL, SSL_free>> ssl(SSL_new(context_));
  if (!ssl || SSL_set_fd(ssl.get(), client) != 1 || SSL_accept(ssl.get()) != 1) return;
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
    int n = SSL_read(ssl.get(), buffer, sizeof buffer);
    if (n <= 0) return;
    request.append(buffer, size_t(n));
  }
  size_t start = request.find(' ');
  size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
  auto found = replies_.find(path);
  std::string reply = found != replies_.end() ? found->second : LocalHttpServer::reply(404, "not here");
  SSL_write(ssl.get(), reply.data(), int(reply.size()));
  ++answered_;
  SSL_shutdown(ssl.get());
}
