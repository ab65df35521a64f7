// The exchange with the cross-promotion server: the first-run seed, the version check, the download and
// its cache, and every way a server can fail, against a real server on 127.0.0.1.
#include <nlohmann/json.hpp>

#include "engine/http.h"
#include "engine/prefs.h"
#include "services/AGAssetsStorage.h"
#include "services/ControllerServer.h"
#include "services/DataManager.h"
#include "services/MGAssetsStorage.h"
#include "services/NAVAssetsStorage.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

using namespace std::chrono_literals;

// These counts go through the storage singletons, so a run must have been started before they are
// called.
size_t moreGames() { return MGAssetsStorage::Instance->m_pStructItem.size(); }
size_t exitApps() { return AGAssetsStorage::Instance->m_pStructItem.size(); }
size_t panelApps() { return NAVAssetsStorage::Instance->m_pStructItem.size(); }

class ExchangeTest : public CrossPromoTest {
 protected:
  // The default of -1 makes a missing version fail the comparison instead of passing for the
  // seeded 2.9.
  void expectBuiltInCache() {
    EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataManager::KEY_VERSION, -1), 2.9f);
    EXPECT_EQ(prefsText(DataManager::KEY_DATA), DataManager::strDefaultData);
  }
  // The sizes belong to the built-in document: 17 entries in all, of which 4 reach each promoted
  // list. A change to that document has to be matched here.
  void expectBuiltInLists() {
    EXPECT_EQ(moreGames(), 17u);
    EXPECT_EQ(exitApps(), 4u);
    EXPECT_EQ(panelApps(), 4u);
  }
};

TEST_F(ExchangeTest, FirstRunWithoutAServerSeedsTheBuiltInListAndAsksNothing) {
  startRun("");
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(prefsText(DataManager::KEY_FIRST_TIME), "No");
  expectBuiltInCache();
  expectBuiltInLists();
  // With no server there is no picture to fetch, so the records are expected to share this one
  // default sprite.
  eng::Sprite fallback = server().m_spriteDefault;
  ASSERT_TRUE(fallback);
  for (const auto& record : MGAssetsStorage::Instance->m_pStructItem) {
    EXPECT_EQ(record.spriteIcon, fallback);
    EXPECT_FALSE(record.strName.empty());
    EXPECT_FALSE(record.strPack.empty());
  }
  for (const auto& record : AGAssetsStorage::Instance->m_pStructItem) EXPECT_EQ(record.spriteSS, fallback);
  EXPECT_EQ(log.count("Set Default Data"), 1);
  EXPECT_EQ(log.count("Create AG: 4"), 1);
  EXPECT_EQ(log.count("Create NAV: 4"), 1);
  EXPECT_EQ(log.count("HTTP GET"), 0) << "no server: no request at all";
}

// A store holding no version (written by hand, or cut short) compares as 1 and shows as 0.
TEST_F(ExchangeTest, TheCachedVersionComparesAsOneAndShowsAsZeroWhenAbsent) {
  struct Case {
    float server;
    bool newer;
  };
  // No run is started: these calls work on the empty store alone. 1 against an assumed 1 is not
  // newer, while 1.01 is.
  for (const Case& c : {Case{0.5f, false}, Case{1.f, false}, Case{1.01f, true}, Case{2.f, true}})
    EXPECT_EQ(DataManager::CompareVersionApp(c.server), c.newer) << c.server;
  EXPECT_EQ(DataManager::GetClientVersion(), 0.f);
  EXPECT_EQ(DataManager::GetClientDataListApp(), "");

  // Saving moves the threshold: 1.01, newer a moment ago, is now older than 3.25. That value is
  // exact in a float, so plain equality can be used below.
  DataManager::SaveServerData2Client(3.25f, "{\"data\": []}");
  for (const Case& c : {Case{1.01f, false}, Case{3.25f, false}, Case{3.5f, true}})
    EXPECT_EQ(DataManager::CompareVersionApp(c.server), c.newer) << c.server;
  EXPECT_EQ(DataManager::GetClientVersion(), 3.25f);
  EXPECT_EQ(DataManager::GetClientDataListApp(), "{\"data\": []}");
}

// The services of every scene are copies of the first ones: whatever scene comes next, nothing is asked again
// and the prepared lists stay.
TEST_F(ExchangeTest, RunsOncePerRunWhateverScenesFollow) {
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))}, {"/GetListApp.php", ok(listDocument(5, 2))}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  // The address is kept to show later that the same object still serves, not a replacement with
  // equal contents.
  ControllerServer* first = ControllerServer::Instance.get();
  // Each reload gets three frames, because the exchange only begins on the second frame of a run;
  // a repeated one would have time to show itself.
  for (int i = 0; i < 3; ++i) {
    world->loadSceneNow("Test");
    frames(3);
  }
  EXPECT_EQ(ControllerServer::Instance.get(), first);
  EXPECT_EQ(hits(host, "/GetVersion.php"), 1);
  EXPECT_EQ(hits(host, "/GetListApp.php"), 1);
  EXPECT_EQ(moreGames(), 5u);
  EXPECT_EQ(exitApps(), 2u);
  EXPECT_EQ(log.count("Create AG:"), 1);
}

// Pins the start-up order: the first stepped frame leaves both the store and the HTTP client
// untouched, and the second writes the first-run mark.
TEST_F(ExchangeTest, NothingIsWrittenOrAskedBeforeTheFirstFrameIsShown) {
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))}});
  startRun(host.url("/"));
  frames(1);
  EXPECT_FALSE(eng::prefs().has(DataManager::KEY_FIRST_TIME));
  EXPECT_EQ(eng::http().activeCount(), 0);
  frames(1);
  EXPECT_EQ(prefsText(DataManager::KEY_FIRST_TIME), "No");
  // The request still has to travel to the server, so its arrival is waited for, not expected at
  // once.
  EXPECT_TRUE(runUntil([&] { return hits(host, "/GetVersion.php") == 1; }));
}

// The version is raw JSON text: 3 is a number, while the same digit inside escaped quotes is a
// string.
struct VersionCase {
  const char* ver;
  bool downloads;
};

class VersionTest : public ExchangeTest, public ::testing::WithParamInterface<VersionCase> {};

// The cache holds 2.9 after the first-run seed; only a strictly greater, finite version is downloaded.
TEST_P(VersionTest, OnlyAStrictlyNewerVersionIsDownloaded) {
  const VersionCase& c = GetParam();
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument(c.ver))}, {"/GetListApp.php", ok(listDocument(3, 1))}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest()) << c.ver;
  EXPECT_EQ(hits(host, "/GetListApp.php"), c.downloads ? 1 : 0) << c.ver;
  if (c.downloads) {
    // The text is compared whole, so parsing and writing it out again before saving would fail
    // here if it changed the spacing or key order.
    EXPECT_EQ(prefsText(DataManager::KEY_DATA), listDocument(3, 1)) << "stored as received";
    EXPECT_EQ(moreGames(), 3u);
    EXPECT_EQ(exitApps(), 1u);
  } else {
    expectBuiltInCache();
    expectBuiltInLists();
  }
}

// Numbers and numeric strings are both accepted, and 2.91 is just enough to beat 2.9. 1e39 exceeds
// the float range, so it counts as not finite, and "3 apples" is refused despite its leading
// digit.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"2.9", false}, VersionCase{"\"2.9\"", false},
                                           VersionCase{"2.8", false}, VersionCase{"3", true},
                                           VersionCase{"\"3.5\"", true}, VersionCase{"2.91", true},
                                           VersionCase{"\"nan\"", false}, VersionCase{"\"inf\"", false},
                                           VersionCase{"1e39", false}, VersionCase{"\"3 apples\"", false},
                                           VersionCase{"null", false}, VersionCase{"{\"major\": 4}", false}));

// The host and the log span both runs, so their counts are totals: two version requests, but one
// download and one seed. In the second run 3 meets a cached 3, which is not strictly newer.
TEST_F(ExchangeTest, TheNextRunComparesWithTheDownloadedVersionAndReadsItsCache) {
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))}, {"/GetListApp.php", ok(listDocument(5, 2))}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_FLOAT_EQ(DataManager::GetClientVersion(), 3.f);
  endRun();

  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(hits(host, "/GetVersion.php"), 2);
  EXPECT_EQ(hits(host, "/GetListApp.php"), 1) << "the same version is not downloaded again";
  EXPECT_EQ(moreGames(), 5u) << "the lists come from the new cache";
  EXPECT_EQ(exitApps(), 2u);
  EXPECT_EQ(log.count("Set Default Data"), 1) << "the seed is for the first run only";
}

TEST_F(ExchangeTest, AFailedListRequestKeepsTheCacheAndBuildsTheListsFromIt) {
  // The 500 answer carries a well-formed list of two entries, so only its status can be the reason
  // for keeping the cache.
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))},
                        {"/GetListApp.php", {LocalHttpServer::reply(500, listDocument(2))}}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(log.count("Error when request data from server!"), 1);
  expectBuiltInCache();
  expectBuiltInLists();
}

TEST_F(ExchangeTest, AServerThatStallsEndsInTheCachedList) {
  // Both rounds share one preference store, so the second starts from the cache the first one
  // left, which must still be the built-in one.
  for (const std::string stalled : {"/GetVersion.php", "/GetListApp.php"}) {
    Routes routes{{"/GetVersion.php", ok(versionDocument("3"))}};
    routes[stalled] = {"", true};
    LocalHttpServer host(routes);
    startRun(host.url("/"));
    // Set after startRun, which creates the server object, and before any frame is stepped, so the
    // short limit is in place when the first request goes out.
    server().m_documentRequest.totalTimeout = 300ms;
    ASSERT_TRUE(runToRest()) << stalled;
    expectBuiltInCache();
    expectBuiltInLists();
    EXPECT_EQ(log.count(stalled + " failed: Operation timed out"), 1) << stalled;
    // Cleared so that the next round counts only its own timeout line.
    log.clear();
  }
}

// Valid brackets nested 200,000 deep: a parser that calls itself for each level could exhaust the
// stack.
std::string deepNesting() { return std::string(200000, '[') + std::string(200000, ']'); }

class JunkVersionTest : public ExchangeTest, public ::testing::WithParamInterface<std::string> {};

// The list route would answer with two entries, so a junk version taken for a newer one would show
// both as a request and as shorter lists.
TEST_P(JunkVersionTest, IsReadAsNoAnswer) {
  LocalHttpServer host({{"/GetVersion.php", ok(GetParam())}, {"/GetListApp.php", ok(listDocument(2))}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(hits(host, "/GetListApp.php"), 0);
  expectBuiltInLists();
}

// Some answers are valid JSON but not an object, such as [3]. The one with a zero byte needs its
// explicit length, or it would end up as an empty string.
INSTANTIATE_TEST_SUITE_P(Answers, JunkVersionTest,
                         ::testing::Values("", "<html>busy</html>", "[3]", "\"3\"", std::string("\0\xff\x01", 3),
                                           deepNesting(), "{\"version\": 3"));

class RefusedListTest : public ExchangeTest, public ::testing::WithParamInterface<std::string> {};

// One bad answer must not become the cache every later run starts from.
TEST_P(RefusedListTest, IsRefusedWithOneLineAndTheCacheKept) {
  // Version 3 beats the seeded 2.9, so the list really is requested and the refusal falls on its
  // content. The stored version must stay at 2.9 too: with 3 saved, the next run would see nothing
  // newer to download.
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))}, {"/GetListApp.php", ok(GetParam())}});
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(hits(host, "/GetListApp.php"), 1);
  EXPECT_EQ(log.count("the server's list is refused"), 1);
  expectBuiltInCache();
  expectBuiltInLists();
}

// The shapes fail at different depths: no JSON, no object at the top, no data array, or an entry
// that is not an object. A single bad entry after a good one refuses the whole list.
INSTANTIATE_TEST_SUITE_P(Answers, RefusedListTest,
                         ::testing::Values("", "<html>Service Unavailable</html>", "[]", "{}", "{\"data\": 5}",
                                           "{\"data\": {\"0\": {}}}", "{\"data\": [{}, \"x\"]}",
                                           "{\"data\": [null]}", deepNesting(), "{\"data\": ["));

TEST_F(ExchangeTest, AnUnreadableCacheGivesWayToTheBuiltInList) {
  // The store is filled before the run starts, and the "No" mark makes this look like a later run,
  // so the ordinary first-run seed does not hide the damage. Version 7 has to be replaced along
  // with the text, since a server offering 3 would otherwise seem older.
  eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
  eng::prefs().setFloat(DataManager::KEY_VERSION, 7.f);
  eng::prefs().setString(DataManager::KEY_DATA, "{\"data\": [truncated");
  startRun("");
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(log.count("the cached list is unreadable"), 1);
  expectBuiltInCache();  // so that a newer server list is downloaded again
  expectBuiltInLists();
}

}  // namespace
}  // namespace crosspromo_test
