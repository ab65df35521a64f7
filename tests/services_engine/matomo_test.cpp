// Analytics hits for a Matomo server: the tracking queries, the bulk posts to a local server that records
// them, retries with back-off while the server is dead, slow or failing, the queue kept in the preference
// store across runs and capped, and the token kept out of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/hit_queue.h"
#include "engine/analytics/matomo.h"
#include "engine/analytics/matomo_sender.h"
#include "engine/analytics/tracker.h"
#include "engine/frame_wake.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/scope_guard.h"
#include "engine/settings.h"
#include "tests/services_engine/local_http_server.h"
#include "tests/services_engine/temp_dir.h"
#include "tests/support/wait_for.h"

using namespace eng::analytics;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;

namespace {

const std::string kTaken = LocalHttpServer::reply(200, R"({"status":"success","tracked":1,"invalid":0})");
constexpr int64_t kNow = 1'714'564'800;  // 2024-05-01 12:00:00 UTC

// Copies text and turns each %XX into one byte: in "x%20y", "20" read in base 16 gives 32, a
// space, and i skips both digits. A % with fewer than two characters after it is copied as it
// stands, and a + stays a +.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "?a=1&b=x%20y" -> {a: 1, b: x y}
Params params(const std::string& query) {
  Params out;
  size_t start = query.starts_with('?') ? 1 : 0;
  while (start < query.size()) {
    size_t end = std::min(query.find('&', start), query.size());
    std::string pair = query.substr(start, end - start);
    size_t equals = pair.find('=');
    // Without an = the substr up to npos takes the whole pair as the key, with an empty value.
    // Keys are not decoded, and when a key comes twice the later value wins.
    out[pair.substr(0, equals)] = equals == std::string::npos ? "" : percentDecoded(pair.substr(equals + 1));
    start = end + 1;
  }
  return out;
}

MatomoConfig config(const std::string& endpoint) {
  MatomoConfig c;
  c.endpoint = endpoint;
  c.siteId = 7;
  c.pageUrlBase = "https://com.example.game/";
  c.http.connectTimeout = 2000ms;
  c.http.totalTimeout = 400ms;  // the silent server is given up on quickly
  return c;
}

// The fields after the kind are screen, category, action, label, value and time; a screen hit
// fills in its name and time and leaves the rest empty or zero.
Hit screen(std::string name, int64_t at = kNow) { return {Hit::Kind::Screen, std::move(name), {}, {}, {}, 0, at}; }

Hit event(std::string action, int64_t at = kNow) {
  return {Hit::Kind::Event, "1.0_Desk_PlayScene", "1.0_LEVEL-COMPLETE", std::move(action), "", 0, at};
}

TEST(MatomoQuery, ScreensArePageViewsAndLevelEventsAreEvents) {
  MatomoConfig c = config("http://stats/matomo.php");
  Params view = params(trackingQuery(screen("1.0_SM-X_PlayScene-Arcade_Level 12", kNow - 60), c, "0123456789abcdef", kNow));
  // Comparing the whole map also fails on a parameter too many, such as an event field on a page
  // view. The %20 left in url after one decoding shows that the space is escaped for the address
  // first and the address is then escaped again for the query.
  EXPECT_EQ(view, (Params{{"idsite", "7"},
                          {"rec", "1"},
                          {"apiv", "1"},
                          {"_id", "0123456789abcdef"},
                          {"url", "https://com.example.game/1.0_SM-X_PlayScene-Arcade_Level%2012"},
                          {"action_name", "1.0_SM-X_PlayScene-Arcade_Level 12"},
                          {"cdt", std::to_string(kNow - 60)}}));

  Hit win = event("SM-X_Arcade_Win_7", kNow);
  // The label holds the query's own separators. Sent unescaped it would split at the & into e_n "a
  // " and a separate key " b" with the value c.
  win.label = "a & b=c";
  win.value = 3;
  Params e = params(trackingQuery(win, c, "0123456789abcdef", kNow));
  EXPECT_EQ(e["e_c"], "1.0_LEVEL-COMPLETE");
  EXPECT_EQ(e["e_a"], "SM-X_Arcade_Win_7");
  EXPECT_EQ(e["e_n"], "a & b=c");
  EXPECT_EQ(e["e_v"], "3");
  EXPECT_EQ(e["ca"], "1") << "never counted as a page view";
  EXPECT_EQ(e.count("action_name"), 0u);
  EXPECT_EQ(e["url"], "https://com.example.game/1.0_Desk_PlayScene");

  // No name for an empty label; a value of 0 is still a value.
  Params plain = params(trackingQuery(event("x"), c, "0123456789abcdef", kNow));
  EXPECT_EQ(plain.count("e_n"), 0u);
  EXPECT_EQ(plain["e_v"], "0");
}

TEST(MatomoQuery, OnlyATokenDatesAHitMoreThanADayBack) {
  MatomoConfig c = config("http://stats/matomo.php");
  struct Case {
    int64_t age;
    bool token, dated;
  };
  // 22 hours is inside the day and gets a cdt; 30 hours, 108000 seconds against the 86400 of a
  // day, gets one when a token is set. The hit 600 seconds in the future goes undated.
  for (Case k : {Case{0, false, true}, Case{22 * 3600, false, true}, Case{30 * 3600, false, false},
                 Case{30 * 3600, true, true}, Case{-600, false, false}}) {
    c.token = k.token ? "secret" : "";
    Params p = params(trackingQuery(screen("s", kNow - k.age), c, "0123456789abcdef", kNow));
    EXPECT_EQ(p.count("cdt"), k.dated ? 1u : 0u) << k.age << (k.token ? " with token" : "");
    EXPECT_EQ(p.count("token_auth"), 0u) << "the token never goes in a query";
  }
}

TEST(MatomoQuery, TheServerAddressNamesItsTracker) {
  struct Case {
    const char* address;
    const char* endpoint;
  };
  for (Case k : {Case{"https://stats.example.org", "https://stats.example.org/matomo.php"},
                 Case{"https://stats.example.org/", "https://stats.example.org/matomo.php"},
                 Case{"https://example.org/matomo/", "https://example.org/matomo/matomo.php"},
                 Case{"https://example.org/piwik.php", "https://example.org/piwik.php"}})
    EXPECT_EQ(trackerEndpoint(k.address), k.endpoint) << k.address;
}

TEST(MatomoSettings, ABadAddressOrSiteLeavesTheServerOutWithOneLine) {
  // The settings are shared by the whole process, so they are copied here and put back at the end.
  // The EXPECTs in the loop do not return early, so a failed check does not skip that.
  eng::Settings saved = eng::settings();
  struct Case {
    const char* url;
    const char* site;
    bool enabled;
    size_t lines;
  };
  for (Case k : {Case{"", "1", false, 0}, Case{"https://stats.example.org", "3", true, 0},
                 Case{"ftp://stats.example.org", "3", false, 1}, Case{"https://stats.example.org", "0", false, 1},
                 Case{"https://stats.example.org", "three", false, 2}}) {  // the settings' own line, then ours
    eng::settings().set("analytics_url", k.url);
    eng::settings().set("analytics_site_id", k.site);
    eng::LogCapture log;
    MatomoConfig c = MatomoConfig::fromSettings();
    EXPECT_EQ(c.enabled(), k.enabled) << k.url << " " << k.site;
    EXPECT_EQ(c.endpoint, k.enabled ? "https://stats.example.org/matomo.php" : "") << k.url;
    EXPECT_EQ(log.lines().size(), k.lines) << k.url << " " << k.site;
  }
  eng::settings() = saved;
}

// A tracker on a store of its own and a local server whose answer the test changes as it goes.
class MatomoTest : public ::testing::Test {
 protected:
  // The store is installed before start, since the tracker's queue reads it when made. It is not
  // opened on a file, so each test begins with an empty queue.
  MatomoTest() {
    eng::installPrefs(std::make_unique<eng::Prefs>());
    start(server.url("/matomo.php"));
  }
  // The tracker goes before the store, so no queue is left using a store that has been taken away.
  ~MatomoTest() override {
    tracker.reset();
    eng::installPrefs(nullptr);
  }

  // Begins a run of the game; calling it again on the same store plays the next run. The token
  // member is copied into the configuration here, so a test must set it before the call.
  void start(const std::string& endpoint, size_t cap = 1000, size_t batch = 50,
             std::chrono::milliseconds timeout = 400ms) {
    tracker.reset();  // first: a new run reads what the last one stored
    TrackerConfig c{dir.file("analytics.jsonl"), "1.0", "Brightmoor", config(endpoint)};
    c.matomo.http.totalTimeout = timeout;
    c.matomo.token = token;
    c.matomo.queueCap = cap;
    c.matomo.batchSize = batch;
    tracker = std::make_unique<Tracker>(c, &http);
  }

  const MatomoSender& sender() const { return *tracker->server(); }

  // Frames at `now` until the condition holds, for at most ten seconds of real time.
  template <class F>
  bool pollUntil(F&& condition) {
    // The deadline uses the real clock while now stands still, so a back-off does not run out
    // inside this loop. A test that wants the next try moves now to nextTry() first.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      // The HTTP client runs first so that an answer arriving in this round is already there when
      // the tracker looks for it.
      http.poll();
      tracker->poll(now);
      std::this_thread::sleep_for(1ms);
    }
    return condition();
  }
  // The hit queries of every post the server received, post by post.
  std::vector<std::vector<Params>> posts() const {
    std::vector<std::vector<Params>> out;
    for (const auto& r : server.requests()) {
      // With exceptions off, a body that is not JSON gives a discarded value, which is no object.
      // Such a post becomes an empty list, so indexes still match server.requests().
      Json body = Json::parse(r.body, nullptr, false);
      std::vector<Params> hits;
      if (body.is_object() && body["requests"].is_array())
        for (const Json& q : body["requests"]) hits.push_back(params(q.get<std::string>()));
      out.push_back(hits);
    }
    return out;
  }
  // Names a screen by action_name and an event by e_a, in the order received. Posts that were
  // refused or left unanswered are included, so a hit sent again appears again.
  std::vector<std::string> deliveredNames() const {
    std::vector<std::string> names;
    for (const auto& post : posts())
      for (const Params& p : post) names.push_back(p.count("action_name") ? p.at("action_name") : p.at("e_a"));
    return names;
  }

  // Members are destroyed from the last to the first, so the tracker goes before the client it
  // points to.
  TempDir dir;
  LocalHttpServer server{{{"/matomo.php", {kTaken}}}};
  eng::Http http;
  std::string token;
  std::unique_ptr<Tracker> tracker;
  double now = 100;
};

TEST_F(MatomoTest, HitsGoInOneBulkPostThatTheServerTakes) {
  tracker->logScreen("1.0_Desk_HomeScene");
  tracker->logScreen("1.0_Desk_PlayScene-Arcade_Level 7");
  tracker->logEvent("1.0_LEVEL-COMPLETE", "Desk_Arcade_Win_7", "", 0);
  EXPECT_EQ(sender().queued(), 3u);
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));

  std::vector<LocalHttpServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/matomo.php");
  EXPECT_EQ(requests[0].contentType, "application/json");
  Json body = Json::parse(requests[0].body);
  EXPECT_FALSE(body.contains("token_auth")) << "ordinary hits need no token";
  EXPECT_EQ(deliveredNames(),
            (std::vector<std::string>{"1.0_Desk_HomeScene", "1.0_Desk_PlayScene-Arcade_Level 7", "Desk_Arcade_Win_7"}));
  // logEvent is given no screen: the event must take the one logged last before it.
  Params win = posts()[0][2];
  EXPECT_EQ(win["url"], "https://com.example.game/1.0_Desk_PlayScene-Arcade_Level%207") << "on the screen shown";
  EXPECT_EQ(win["_id"], sender().visitorId());
  EXPECT_EQ(HitQueue(1000).size(), 0u) << "nothing left waiting in the store";
  // The hits also went to the file, as before.
  EXPECT_NE(readFile(dir.file("analytics.jsonl")).find("Desk_Arcade_Win_7"), std::string::npos);
}

// While a post is out a window that the answer wakes (the HTTP client's socket watch) needs no frames for
// it, and one that nothing wakes needs every frame; once the answer is in, the next frame takes it.
TEST_F(MatomoTest, APostOutAsksForFramesOnlyWhereNothingWakesTheLoop) {
  server.setRoute("/matomo.php", {"", true});
  start(server.url("/matomo.php"), 1000, 50, 60s);  // the answer comes late, not never
  tracker->logScreen("home");
  tracker->poll(now);
  ASSERT_TRUE(sender().sending());
  ASSERT_TRUE(testsupport::waitFor([&] {
    http.poll();
    return server.heldCount() == 1;
  })) << "the post never reached the server";
  EXPECT_EQ(tracker->untilWork(now), 0) << "nothing wakes the loop";
  // The waker does nothing, but having one set is enough for untilWork to rely on being woken.
  eng::setFrameLoopWaker([] {});
  eng::ScopeGuard noWaker{[] { eng::setFrameLoopWaker(nullptr); }};
  EXPECT_EQ(tracker->untilWork(now), eng::kNoWake) << "the answer wakes the loop";
  server.answerHeld(kTaken);
  // The tracker is not polled while waiting, so the finished answer stays untaken and untilWork
  // turns from kNoWake to 0.
  ASSERT_TRUE(testsupport::waitFor([&] {
    http.poll();
    return tracker->untilWork(now) == 0;
  })) << "an answer that is in is taken at the next frame";
  tracker->poll(now);
  EXPECT_FALSE(sender().sending());
  EXPECT_EQ(sender().queued(), 0u);
}

TEST_F(MatomoTest, ALongQueueGoesInBatchesInOrder) {
  start(server.url("/matomo.php"), 1000, 4);
  for (int i = 0; i < 10; ++i) tracker->logScreen("s" + std::to_string(i));
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0 && !sender().sending(); }));
  std::vector<std::vector<Params>> sent = posts();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].size(), 4u);
  EXPECT_EQ(sent[1].size(), 4u);
  EXPECT_EQ(sent[2].size(), 2u);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) expected.push_back("s" + std::to_string(i));
  EXPECT_EQ(deliveredNames(), expected);
}

// Takes two hits through five kinds of failure in a row, moving now by hand. After failure i,
// counted from 0, the wait is kFirstRetrySeconds times 2 to the power i, plus at most a quarter:
// from 5 seconds that is 5, 10, 20, 40 and 80, the last stretching to 100 at most.
TEST_F(MatomoTest, AFailingOrSlowServerKeepsEveryHitAndIsTriedAgainLaterAndLater) {
  struct Failure {
    const char* what;
    LocalHttpServer::Route route;
  };
  std::vector<Failure> failures = {
      {"error status", {LocalHttpServer::reply(500, "oops")}},
      {"an answer that is not the tracker's", {LocalHttpServer::reply(200, "<html>hotel wifi</html>")}},
      {"a tracker that took nothing", {LocalHttpServer::reply(200, R"({"status":"error","tracked":0})")}},
      {"a refusal of the batch", {LocalHttpServer::reply(400, R"({"status":"error","tracked":0})")}},
      {"no answer at all", {"", true}},
  };
  tracker->logScreen("first");
  tracker->logEvent("c", "second", "", 0);
  double lastDelay = 0;
  for (size_t i = 0; i < failures.size(); ++i) {
    server.setRoute("/matomo.php", failures[i].route);
    size_t before = server.requests().size();
    if (i > 0) {
      // Stops at 99% of the wait, where twenty frames must not start a post; now then jumps to the
      // exact moment of the next try.
      now += lastDelay * 0.99;  // not yet
      for (int k = 0; k < 20; ++k) tracker->poll(now);
      EXPECT_FALSE(sender().sending()) << failures[i].what << ": tried again too early";
      EXPECT_EQ(server.requests().size(), before) << failures[i].what;
      now = sender().nextTry();
    }
    ASSERT_TRUE(pollUntil([&] { return sender().failures() == int(i) + 1; })) << failures[i].what;
    EXPECT_EQ(sender().queued(), 2u) << failures[i].what;
    double delay = sender().nextTry() - now;
    double base = MatomoSender::kFirstRetrySeconds * double(1 << i);
    EXPECT_GE(delay, base) << failures[i].what;
    EXPECT_LE(delay, base * 1.25 + 1e-9) << failures[i].what;
    lastDelay = delay;
  }
  server.setRoute("/matomo.php", {kTaken});
  now = sender().nextTry();
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  EXPECT_EQ(sender().failures(), 0);
  std::vector<std::vector<Params>> sent = posts();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.back().size(), 2u);
  EXPECT_EQ(sent.back()[0]["action_name"], "first");
  EXPECT_EQ(sent.back()[1]["e_a"], "second");
}

TEST_F(MatomoTest, RetriesStopGrowingAtFiveMinutes) {
  server.setRoute("/matomo.php", {LocalHttpServer::reply(503, "busy")});
  tracker->logScreen("s");
  std::vector<double> delays;
  for (int i = 1; i <= 9; ++i) {
    ASSERT_TRUE(pollUntil([&] { return sender().failures() == i; }));
    delays.push_back(sender().nextTry() - now);
    now = sender().nextTry();
  }
  // The extra quarter must not lift a wait over the limit either: the sixth wait is 160 to 200
  // seconds, and the seventh would be at least 320 without the limit.
  for (double d : delays) EXPECT_LE(d, MatomoSender::kLastRetrySeconds + 1e-6);
  EXPECT_NEAR(delays[7], MatomoSender::kLastRetrySeconds, 1e-6);  // 5 s doubled seven times is past 5 minutes
  EXPECT_NEAR(delays[8], MatomoSender::kLastRetrySeconds, 1e-6);
  EXPECT_EQ(sender().queued(), 1u);
}

TEST_F(MatomoTest, HitsQueuedWhileTheServerIsDeadAreSentByTheNextRun) {
  start("http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/matomo.php");
  tracker->logScreen("offline-1");
  tracker->logEvent("c", "offline-2", "", 0);
  ASSERT_TRUE(pollUntil([&] { return sender().failures() == 1; }));
  EXPECT_EQ(sender().queued(), 2u);
  std::string visitor = sender().visitorId();

  start(server.url("/matomo.php"));  // the game is started again, the server is back
  EXPECT_EQ(sender().queued(), 2u);
  // now has not moved since the failure, so this passes because a new run tries at once and does
  // not inherit the old back-off.
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  EXPECT_EQ(deliveredNames(), (std::vector<std::string>{"offline-1", "offline-2"}));
  EXPECT_EQ(posts()[0][0]["_id"], visitor) << "the same visitor from run to run";
}

TEST_F(MatomoTest, TheCapDropsTheOldestWithOneLogLine) {
  server.setRoute("/matomo.php", {LocalHttpServer::reply(500, "down")});
  start(server.url("/matomo.php"), 5);
  eng::LogCapture log;
  // Nine hits against a cap of five push out s0 to s3. No frame runs in between, so no post goes
  // out while the server would refuse it.
  for (int i = 0; i < 9; ++i) tracker->logScreen("s" + std::to_string(i));
  EXPECT_EQ(sender().queued(), 5u);
  EXPECT_EQ(sender().droppedByCap(), 4);
  EXPECT_EQ(log.count("oldest"), 1) << "one line, not one per hit";

  server.setRoute("/matomo.php", {kTaken});
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  EXPECT_EQ(deliveredNames(), (std::vector<std::string>{"s4", "s5", "s6", "s7", "s8"}));
}

TEST_F(MatomoTest, HitsDroppedByTheCapWhileAPostIsOutAreNotCountedTwice) {
  server.setRoute("/matomo.php", {"", true});  // holds the post
  // With a cap of 3 and batches of 2, a and b go out while c waits. d then pushes out a, and e
  // pushes out b, leaving c, d and e queued when the post fails.
  start(server.url("/matomo.php"), 3, 2);
  tracker->logScreen("a");
  tracker->logScreen("b");
  tracker->logScreen("c");
  ASSERT_TRUE(pollUntil([&] { return server.requests().size() == 1; }));  // a, b are out
  server.setRoute("/matomo.php", {kTaken});
  tracker->logScreen("d");  // drops a
  tracker->logScreen("e");  // drops b
  ASSERT_TRUE(pollUntil([&] { return sender().failures() == 1; }));  // the held post timed out
  now = sender().nextTry();
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  std::vector<std::string> names = deliveredNames();
  // The first two names are a and b from the held post, which the server recorded without
  // answering. If the pushed-out hits were taken off once more, c or d would be missing.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()), (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(MatomoTest, TheTokenGoesOnlyInThePostBodyAndNeverInTheLog) {
  token = "tok-5ecret-d0-not-log";
  eng::LogCapture log;
  start(server.url("/matomo.php"));
  // The failure makes the sender log something, so the search for the token below has lines to
  // look through.
  server.setRoute("/matomo.php", {LocalHttpServer::reply(500, "down")});
  tracker->logScreen("s");
  ASSERT_TRUE(pollUntil([&] { return sender().failures() == 1; }));
  server.setRoute("/matomo.php", {kTaken});
  now = sender().nextTry();
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  for (const auto& r : server.requests()) {
    EXPECT_EQ(Json::parse(r.body)["token_auth"], token);
    EXPECT_EQ(r.path.find(token), std::string::npos);
  }
  EXPECT_FALSE(log.lines().empty());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(MatomoTest, UnreadableQueuedHitsAreDroppedWithOneLineAndTheRestKept) {
  tracker.reset();
  // The index holds the number of the front hit and the number of the newest page, here hit 0 and
  // page 0.
  eng::prefs().setString(HitQueue::kKey, "0 0");
  eng::prefs().setString(HitQueue::pageKey(0), toLine(screen("kept-1")) + "\n{broken\n" + R"({"k":"x","t":1})" + "\n" +
                                                   toLine(event("kept-2")) + "\n");
  eng::LogCapture log;
  start(server.url("/matomo.php"));
  ASSERT_TRUE(pollUntil([&] { return sender().queued() == 0; }));
  EXPECT_EQ(log.count("2 unreadable"), 1);
  EXPECT_EQ(deliveredNames(), (std::vector<std::string>{"kept-1", "kept-2"}));

  // Text, a missing second number, a front beyond its page and a negative front each give an empty
  // queue that still takes new hits. With 50 hits to a page, page 1 ends at hit 99, so "120 1"
  // cannot be right.
  for (const char* index : {"garbage", "5", "120 1", "-1 0"}) {  // the front may not lie past the newest page
    tracker.reset();
    eng::prefs().setString(HitQueue::kKey, index);
    eng::LogCapture bad;
    start(server.url("/matomo.php"));
    EXPECT_EQ(sender().queued(), 0u) << index;
    EXPECT_EQ(bad.count("unreadable"), 1) << index;
    tracker->logScreen("after");
    EXPECT_EQ(sender().queued(), 1u) << index;
  }
}

// The queue's pages in a store of its own, as one run leaves them for the next.
class HitQueueTest : public ::testing::Test {
 protected:
  HitQueueTest() { eng::installPrefs(std::make_unique<eng::Prefs>()); }
  ~HitQueueTest() override { eng::installPrefs(nullptr); }

  // Reads up to n hits from the front without removing them. oldest also sets after to the
  // position behind the last hit returned, which is what dropBefore expects.
  static std::vector<std::string> names(HitQueue& queue, size_t n = 1000) {
    uint64_t after = 0;
    std::vector<std::string> out;
    for (const Hit& hit : queue.oldest(n, after)) out.push_back(hit.screen);
    return out;
  }
  static void pushNamed(HitQueue& queue, int from, int to) {
    for (int i = from; i < to; ++i) queue.push(screen("s" + std::to_string(i)));
  }
  static bool stored(uint64_t page) { return eng::prefs().has(HitQueue::pageKey(page)); }
};

TEST_F(HitQueueTest, PagesOutliveTheRunAndDeliveredPagesGo) {
  {
    HitQueue queue(1000);
    // At 50 hits to a page these fill pages 0 and 1 and put 20 hits on page 2. Dropping the first
    // 70 empties page 0 and leaves 20 delivered hits on page 1, which the next run must skip.
    pushNamed(queue, 0, 120);
    EXPECT_TRUE(stored(0) && stored(1) && stored(2));
    uint64_t after = 0;
    ASSERT_EQ(queue.oldest(70, after).size(), 70u);
    queue.dropBefore(after);
    EXPECT_FALSE(stored(0)) << "delivered";
    EXPECT_TRUE(stored(1)) << "still holds 70 to 99";
  }
  HitQueue next(1000);
  ASSERT_EQ(next.size(), 50u);
  std::vector<std::string> left = names(next);
  EXPECT_EQ(left.front(), "s70");
  EXPECT_EQ(left.back(), "s119");
  pushNamed(next, 120, 121);
  EXPECT_EQ(names(next).back(), "s120");
}

TEST_F(HitQueueTest, TheCapKeepsTheNewestAcrossPagesAndRuns) {
  {
    HitQueue queue(60);
    // 130 hits less the cap of 60 drops 70, so s70 is the oldest left and page 0, which held s0 to
    // s49, is gone.
    pushNamed(queue, 0, 130);
    EXPECT_EQ(queue.size(), 60u);
    EXPECT_EQ(queue.droppedByCap(), 70);
    EXPECT_FALSE(stored(0));
  }
  HitQueue next(60);
  EXPECT_EQ(names(next).front(), "s70");
  HitQueue smaller(10);  // the cap was lowered in the settings
  EXPECT_EQ(smaller.size(), 10u);
  EXPECT_EQ(names(smaller).front(), "s120");
}

TEST_F(HitQueueTest, WhatAStoppedRunLeftBehindIsTidied) {
  {
    HitQueue queue(1000);
    // 75 hits less 60 delivered leaves s60 to s74, all on page 1, so page 0 is gone and page 2
    // does not exist yet.
    pushNamed(queue, 0, 75);
    uint64_t after = 0;
    queue.oldest(60, after);
    queue.dropBefore(after);
  }
  // Stopped between the index and the page deletion; and between a new page and the index naming it.
  eng::prefs().setString(HitQueue::pageKey(0), toLine(screen("stale")) + "\n");
  eng::prefs().setString(HitQueue::pageKey(2), toLine(screen("never indexed")) + "\n");
  HitQueue queue(1000);
  EXPECT_FALSE(stored(0));
  EXPECT_EQ(queue.size(), 15u);
  // Pushing s100 opens page 2, which must replace the planted text rather than add to it. The
  // queue then holds s60 to s100, 41 hits.
  pushNamed(queue, 75, 101);  // page 2 begins at 100
  std::vector<std::string> all = names(queue);
  ASSERT_EQ(all.size(), 41u);
  EXPECT_EQ(all.front(), "s60");
  EXPECT_EQ(all.back(), "s100");
  EXPECT_EQ(eng::prefs().getString(HitQueue::pageKey(2)).find("never indexed"), std::string::npos);
}

// Hits queued at the cap on a store file, with the game standing still between them (folding the store's
// log when it asks) or never: the log file never grows past the store's most log pages and one hit's write
// (1000 pages of 4 KiB, about 4 MiB), and with still moments no hit's write had to fold it.
TEST(HitQueueOnDisk, ManyHitsNeverLetTheStoresLogGrowPastItsBound) {
  // A page in the log takes its 4096 bytes and a 24-byte header, and the file begins with 32 bytes
  // more. For 1000 pages and the 16 allowed for one hit that makes 1016 * 4120 + 32 = 4185952
  // bytes.
  constexpr uintmax_t kPageAndHeader = 4096 + 24, kOneHitsWrite = 16;
  constexpr uintmax_t kLogBound = (eng::Prefs::kMostLogPages + kOneHitsWrite) * kPageAndHeader + 32;
  for (bool stillBetweenHits : {true, false}) {
    SCOPED_TRACE(stillBetweenHits ? "still between hits" : "hits back to back");
    TempDir dir;
    auto store = std::make_unique<eng::Prefs>();
    ASSERT_TRUE(store->open(dir.file("prefs.db")));
    eng::installPrefs(std::move(store));
    const std::string log = dir.file("prefs.db-wal");
    uintmax_t largest = 0;
    int stillFolds = 0;
    {
      HitQueue queue(200);
      for (int i = 0; i < 1500; ++i) {
        if (stillBetweenHits && eng::prefs().logWantsFolding()) {
          eng::prefs().foldLog();
          ++stillFolds;
        }
        queue.push(screen("s" + std::to_string(i)));
        std::error_code ec;
        // file_size gives the largest possible number on an error, so a log that is missing makes
        // the bound below fail rather than pass.
        largest = std::max(largest, std::filesystem::file_size(log, ec));
      }
      EXPECT_EQ(queue.size(), 200u);
    }
    EXPECT_LE(largest, kLogBound);
    EXPECT_GT(largest, kLogBound / 2) << "the hits wrote enough to need folding";
    if (stillBetweenHits) {
      EXPECT_GT(stillFolds, 0);
      EXPECT_EQ(eng::prefs().logFoldsInWrites(), 0);
    } else {
      EXPECT_GT(eng::prefs().logFoldsInWrites(), 0);
    }
    HitQueue next(200);
    std::vector<std::string> kept;
    uint64_t after = 0;
    for (const Hit& hit : next.oldest(200, after)) kept.push_back(hit.screen);
    ASSERT_EQ(kept.size(), 200u);
    EXPECT_EQ(kept.front(), "s1300");
    EXPECT_EQ(kept.back(), "s1499");
    eng::installPrefs(nullptr);
  }
}

TEST(MatomoHitLine, EveryFieldComesBack) {
  // The quotes and line break in the screen name must be escaped for the hit to stay on one line,
  // and the value is too large for 32 bits.
  Hit hit{Hit::Kind::Event, "screen \"x\"\n", "cat", "act", "label", -9000000000LL, kNow};
  EXPECT_EQ(fromLine(toLine(hit)), hit);
  EXPECT_EQ(toLine(hit).find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(fromLine(toLine(screen("home"))), screen("home"));
  // From left to right: nothing, a list, an empty object, no time, a time as text, and a category
  // as a number. Each gives no hit at all.
  for (const char* bad : {"", "[]", "{}", R"({"k":"s"})", R"({"k":"s","t":"now"})", R"({"k":"e","t":1,"c":2,"v":0})"})
    EXPECT_FALSE(fromLine(bad)) << bad;
}

}  // namespace
