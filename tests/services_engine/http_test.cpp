#include "engine/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log.h"
#include "tests/services_engine/local_http_server.h"

using eng::Http;
using eng::HttpError;
using eng::HttpOptions;
using eng::HttpRequest;
using namespace std::chrono_literals;

namespace {

const std::string kBinaryBody("PNG\0\x01\x02\xff end", 11);
constexpr size_t kCap = 64 * 1024;

class HttpTest : public ::testing::Test {
 protected:
  LocalHttpServer server{{
      {"/ok", {LocalHttpServer::reply(200, kBinaryBody)}},
      {"/created", {LocalHttpServer::reply(201, "made")}},
      {"/exactly-cap", {LocalHttpServer::reply(200, std::string(kCap, 'c'))}},
      {"/big", {LocalHttpServer::reply(200, std::string(3 * kCap, 'b'))}},
      {"/big-no-length", {LocalHttpServer::reply(200, std::string(3 * kCap, 'b'), false)}},
      {"/broken", {LocalHttpServer::reply(500, "oops")}},
      {"/silent", {"", true}},
      {"/moved", {"HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}},
  }};
  Http http;

  // Polls until the request is done, for at most ten seconds.
  bool finish(const HttpRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
      http.poll();
      std::this_thread::sleep_for(1ms);
    }
    return request.done();
  }
};

TEST_F(HttpTest, OkAnswerKeepsEveryByte) {
  ASSERT_GT(server.port(), 0);
  HttpRequest request = http.get(server.url("/ok"));
  EXPECT_FALSE(request.done());
  ASSERT_TRUE(finish(request));
  EXPECT_EQ(request.result().error, HttpError::None) << request.result().message;
  EXPECT_TRUE(request.result().ok());
  EXPECT_EQ(request.result().status, 200);
  EXPECT_EQ(request.result().body, kBinaryBody);
  EXPECT_EQ(http.activeCount(), 0);
}

struct Outcome {
  const char* path;
  HttpError error;
  int status;
};

void PrintTo(const Outcome& o, std::ostream* out) { *out << o.path; }

class HttpOutcomeTest : public HttpTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(HttpOutcomeTest, EndsWithTheRightError) {
  const Outcome& expected = GetParam();
  HttpOptions options;
  options.totalTimeout = 300ms;
  options.maxBytes = kCap;
  eng::LogCapture log;
  HttpRequest request = http.get(server.url(expected.path), options);
  ASSERT_TRUE(finish(request)) << expected.path;
  EXPECT_EQ(request.result().error, expected.error) << request.result().message;
  EXPECT_EQ(request.result().status, expected.status);
  EXPECT_EQ(log.lines().size(), expected.error == HttpError::None ? 0u : 1u);
  if (expected.error == HttpError::TooLarge) {
    EXPECT_TRUE(request.result().body.empty());
  }
  EXPECT_EQ(http.activeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpOutcomeTest,
                         ::testing::Values(Outcome{"/created", HttpError::None, 201},
                                           Outcome{"/exactly-cap", HttpError::None, 200},
                                           Outcome{"/missing", HttpError::Status, 404},
                                           Outcome{"/broken", HttpError::Status, 500},
                                           Outcome{"/silent", HttpError::Timeout, 0},
                                           Outcome{"/big", HttpError::TooLarge, 200},
                                           Outcome{"/big-no-length", HttpError::TooLarge, 200}),
                         [](const auto& info) {
                           std::string name = info.param.path + 1;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(HttpTest, StatusErrorKeepsTheBody) {
  HttpRequest request = http.get(server.url("/broken"));
  ASSERT_TRUE(finish(request));
  EXPECT_EQ(request.result().error, HttpError::Status);
  EXPECT_EQ(request.result().body, "oops");
}

TEST_F(HttpTest, NothingListeningIsAConnectError) {
  int port = LocalHttpServer::unusedPort();
  ASSERT_GT(port, 0);
  for (std::string url : {"http://127.0.0.1:" + std::to_string(port) + "/ok?token=secret",
                          "http://player:secret@127.0.0.1:" + std::to_string(port) + "/ok"}) {
    eng::LogCapture log;
    HttpRequest request = http.get(url);
    ASSERT_TRUE(finish(request));
    EXPECT_EQ(request.result().error, HttpError::Connect) << request.result().message;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("secret"), 0) << log.lines()[0];  // neither a query nor a password reaches the log
    EXPECT_EQ(log.count("127.0.0.1"), 1) << log.lines()[0];
  }
}

TEST_F(HttpTest, APostSendsItsBodyAndTypeAndFollowsNoRedirect) {
  const std::string body = R"({"requests":["?idsite=1&rec=1"]})" + std::string("\0tail", 5);
  HttpRequest posted = http.post(server.url("/created"), body, "application/json");
  ASSERT_TRUE(finish(posted));
  EXPECT_EQ(posted.result().status, 201) << posted.result().message;
  std::vector<LocalHttpServer::Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].body, body) << "every byte, a zero too";

  // Followed, the redirect would turn the post into a GET without its body.
  eng::LogCapture log;
  HttpRequest redirected = http.post(server.url("/moved"), body, "application/json");
  ASSERT_TRUE(finish(redirected));
  EXPECT_EQ(redirected.result().error, HttpError::Status);
  EXPECT_EQ(redirected.result().status, 302);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(log.count("HTTP POST"), 1);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
  const char* refused[] = {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://x", "", "http://",
                           "127.0.0.1/ok", "http://127.0.0.1/a b", "http://127.0.0.1/\nHost: evil"};
  for (const char* url : refused) {
    eng::LogCapture log;
    HttpRequest request = http.get(url);
    EXPECT_TRUE(request.done()) << url;  // at once, without a poll
    EXPECT_EQ(request.result().error, HttpError::BadUrl) << url;
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  EXPECT_EQ(http.activeCount(), 0);

  HttpRequest upper = http.get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/ok");
  ASSERT_TRUE(finish(upper));
  EXPECT_EQ(upper.result().error, HttpError::None) << upper.result().message;
}

TEST_F(HttpTest, CopiesShareOneResult) {
  HttpRequest first = http.get(server.url("/ok"));
  HttpRequest copy = first;
  ASSERT_TRUE(finish(first));
  EXPECT_TRUE(copy.done());
  EXPECT_EQ(&copy.result(), &first.result());
  EXPECT_FALSE(HttpRequest().done());
  EXPECT_FALSE(HttpRequest().valid());
}

TEST_F(HttpTest, DroppedRequestIsCleanedUp) {
  { HttpRequest dropped = http.get(server.url("/silent")); }
  HttpRequest kept = http.get(server.url("/ok"));
  EXPECT_EQ(http.activeCount(), 2);
  ASSERT_TRUE(finish(kept));
  EXPECT_EQ(kept.result().error, HttpError::None);
  EXPECT_EQ(http.activeCount(), 0);  // the silent one did not wait for its time-out
}

// A file that is not there, and one that is a library but not curl.
class HttpWithoutCurlTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HttpWithoutCurlTest, RequestsFailAtOnceAndTheCauseIsLoggedOnce) {
  const std::string file = GetParam();
  eng::LogCapture log;
  Http http(file);
  http.poll();
  EXPECT_TRUE(log.lines().empty());  // nothing is loaded before the first request

  for (int attempt = 0; attempt < 2; ++attempt) {
    HttpRequest request = http.get("http://127.0.0.1:1/ok");
    EXPECT_TRUE(request.done()) << attempt;
    EXPECT_EQ(request.result().error, HttpError::Other) << attempt;
    EXPECT_NE(request.result().message.find("HTTP is unavailable"), std::string::npos) << request.result().message;
  }
  http.poll();
  EXPECT_EQ(http.activeCount(), 0);
  EXPECT_EQ(log.count(file), 1);  // the library is tried once, not once per request
  EXPECT_EQ(log.count("libcurl4"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, HttpWithoutCurlTest, ::testing::Values("libcurl-missing.so.4", "libm.so.6"),
                         [](const auto& info) { return info.index == 0 ? std::string("Missing") : "NotCurl"; });

TEST_F(HttpTest, ShuttingDownEndsPendingRequests) {
  HttpRequest pending;
  {
    Http shortLived;
    pending = shortLived.get(server.url("/silent"));
    shortLived.poll();
  }
  EXPECT_TRUE(pending.done());
  EXPECT_EQ(pending.result().error, HttpError::Other);
}

}  // namespace
