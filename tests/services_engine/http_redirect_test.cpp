// Redirects: followed for a GET, but never from https down to http, and not for ever.
#include <gtest/gtest.h>

#include "engine/http.h"
#include "engine/log.h"
#include "tests/services_engine/local_http_server.h"
#include "tests/services_engine/local_https_server.h"
#include "tests/support/wait_for.h"

using eng::Http;
using eng::HttpError;
using eng::HttpRequest;

namespace {

std::string redirectTo(const std::string& location) {
  return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

class HttpRedirectTest : public ::testing::Test {
 protected:
  // The plain server's routes point at the secure one and back; the secure one's at itself and the plain one.
  LocalHttpServer plain{{{"/ok", {LocalHttpServer::reply(200, "plain body")}}}};
  LocalHttpsServer secure{{
      {"/ok", LocalHttpServer::reply(200, "secure body")},
      {"/to-secure", redirectTo("/ok")},
      {"/to-plain", redirectTo(plain.url("/ok"))},
      {"/to-plain-later", redirectTo("/to-plain")},
      {"/loop", redirectTo("/loop")},
  }};
  Http http;

  eng::HttpResult get(const std::string& url) {
    eng::HttpOptions options;
    options.caFile = secure.caFile();
    HttpRequest request = http.get(url, options);
    testsupport::waitFor([&] {
      http.poll();
      return request.done();
    });
    return request.result();
  }
};

TEST_F(HttpRedirectTest, HttpsRedirectsStayOnHttps) {
  ASSERT_TRUE(secure.ok());
  eng::HttpResult direct = get(secure.url("/ok"));
  ASSERT_TRUE(direct.ok()) << direct.message;
  EXPECT_EQ(direct.body, "secure body");
  eng::HttpResult followed = get(secure.url("/to-secure"));
  ASSERT_TRUE(followed.ok()) << followed.message;
  EXPECT_EQ(followed.body, "secure body");

  plain.setRoute("/up", {redirectTo(secure.url("/ok"))});
  eng::HttpResult up = get(plain.url("/up"));
  ASSERT_TRUE(up.ok()) << up.message;
  EXPECT_EQ(up.body, "secure body") << "from http up to https is fine";
}

TEST_F(HttpRedirectTest, ADowngradeFromHttpsIsRefused) {
  ASSERT_TRUE(secure.ok());
  plain.setRoute("/up-then-down", {redirectTo(secure.url("/to-plain"))});
  for (const std::string& url : {secure.url("/to-plain"), secure.url("/to-plain-later"), plain.url("/up-then-down")}) {
    eng::LogCapture log;
    eng::HttpResult r = get(url);
    EXPECT_EQ(r.error, HttpError::BadUrl) << url;
    EXPECT_EQ(r.body, "") << url;
    EXPECT_NE(r.message.find("refused a redirect from https to http://127.0.0.1"), std::string::npos) << r.message;
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  for (const auto& request : plain.requests()) EXPECT_NE(request.path, "/ok") << "the plain server was never asked";
}

TEST_F(HttpRedirectTest, RedirectsEndAfterTheLimit) {
  ASSERT_TRUE(secure.ok());
  eng::HttpResult r = get(secure.url("/loop"));
  EXPECT_EQ(r.error, HttpError::Other);
  EXPECT_EQ(r.message, "too many redirects");
  EXPECT_EQ(secure.answered(), 6) << "the first answer and five redirects";
}

}  // namespace
