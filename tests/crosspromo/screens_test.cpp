// The three cross-promotion screens as a player meets them: the more-games list, the exit pop-up of the
// home screen and the promotion panel of the pause, win and lose panels, with the store pages they open.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/url_opener.h"
#include "flow/LoseUI.h"
#include "flow/PauseUI.h"
#include "flow/WinUI.h"
#include "scenes/cross_promotion.h"
#include "services/AdsGameController.h"
#include "services/AdsNativeGameController.h"
#include "services/ControllerServer.h"
#include "services/DataManager.h"
#include "services/MGAssetsStorage.h"
#include "services/MGItemManager.h"
#include "services/MoreGameController.h"
#include "services/NAVAssetsStorage.h"
#include "services/StorePage.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/services_engine/temp_dir.h"

namespace crosspromo_test {
namespace {

using namespace std::chrono_literals;

// The store: a stand-in opener program that writes down every address it is given, one per line.
class FakeStore {
 public:
  // The script appends its first argument to the file "opened", quoted so that an address with
  // spaces or an ampersand stays on one line. A constructor cannot use the ASSERT macros, which
  // return from the function, so a failed chmod is reported with EXPECT.
  FakeStore() {
    std::string script = dir_.write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir_.file("opened") + "'\n");
    EXPECT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    eng::setUrlOpener(script);
  }
  // The opener outlives this object as a global setting, and the script goes with the temporary
  // folder, so the usual program is put back.
  ~FakeStore() { eng::setUrlOpener("xdg-open"); }
  // The addresses opened, once `count` have come (or after ten seconds).
  std::vector<std::string> opened(size_t count) const {
    // The script writes from a process of its own, some time after the click, so the file is read
    // again from the start until enough lines are there. On a time-out the lines found so far are
    // returned, and the caller's comparison then shows what was missing.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    std::vector<std::string> lines;
    do {
      lines.clear();
      std::ifstream in(dir_.file("opened"));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return lines;
  }

 private:
  TempDir dir_;
};

// A missing button ends this function before the null pointer is used. The calling test is marked
// as failed but goes on.
void click(eng::SceneObject& within, const char* button) {
  eng::SceneObject* found = within.findDescendant(button);
  ASSERT_NE(found, nullptr) << button;
  found->getComponent<eng::UiButton>()->click();
}

bool shown(const eng::SceneObject* object) { return object && object->activeInHierarchy(); }

class ScreensTest : public CrossPromoTest {
 protected:
  // Takes the list as text, so a test can store any document it likes. The empty server address
  // means that no list is fetched and the run shows what the cache holds. The keys must be written
  // before startRun.
  void runOnCache(const std::string& list) {
    eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
    eng::prefs().setFloat(DataManager::KEY_VERSION, 4.25f);
    eng::prefs().setString(DataManager::KEY_DATA, list);
    startRun("");
    ASSERT_TRUE(runToRest());
  }
  // These accessors dereference the Instance pointers, so they are for use after startRun, as the
  // tests here do.
  MoreGameController& more() { return *MoreGameController::Instance; }
  AdsGameController& exitPopup() { return *AdsGameController::Instance; }
  AdsNativeGameController& promotion() { return *AdsNativeGameController::Instance; }
  // Reopening the list replaces its rows, and the old ones can still be children of the content
  // object, marked dead, until a frame has run. They are skipped so that only the current rows are
  // counted.
  std::vector<MGItemManager*> rows() {
    std::vector<MGItemManager*> out;
    eng::SceneObject& content = *more().m_pRectContent;
    for (size_t i = 0; i < content.childCount(); ++i)
      if (!content.child(i)->isDead()) out.push_back(content.child(i)->getComponent<MGItemManager>());
    return out;
  }
};

TEST_F(ScreensTest, TheMoreGamesListHasARowPerAppAndItsHeight) {
  // Nothing is stored beforehand, so this is a first start and the built-in list is used, with its
  // 17 apps and version 2.9.
  startRun("");
  ASSERT_TRUE(runToRest());
  EXPECT_FALSE(shown(more().arrObjComponent.at(0).get())) << "hidden until asked for";
  more().EnableMoreGame();
  EXPECT_TRUE(shown(more().arrObjComponent.at(0).get()));
  EXPECT_EQ(more().m_txVersion->text, "Version 2.9");
  // Each row takes 170 and the margins 110 in all: 17 * 170 + 110 = 3000.
  EXPECT_FLOAT_EQ(more().m_pScrollView->contentHeight, 17 * 170 + 110.f);
  std::vector<MGItemManager*> list = rows();
  ASSERT_EQ(list.size(), 17u);
  const auto& records = MGAssetsStorage::Instance->m_pStructItem;
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->m_txName->text, records[i].strName);
    EXPECT_EQ(list[i]->m_txDescription->text, records[i].strDescription);
    EXPECT_EQ(list[i]->m_strPackage, records[i].strPack);
    EXPECT_EQ(list[i]->m_ImgIcon->sprite, server().m_spriteDefault);
  }
  // The y axis points up, so an earlier row has the larger y.
  EXPECT_GT(list[0]->object().localPosition.y, list[1]->object().localPosition.y) << "the first app on top";

  click(*more().arrObjComponent[0], "BtnClose");
  EXPECT_FALSE(shown(more().arrObjComponent[0].get()));
  more().EnableMoreGame();
  frames(1);
  EXPECT_EQ(rows().size(), 17u) << "opened again, the rows are rebuilt, not added";
}

// No list cached (the keys lost, the server not answered yet): the list opens empty, at its margins' height.
TEST_F(ScreensTest, WithNoListCachedTheMoreGamesListOpensEmpty) {
  // "No" keeps the run from storing the built-in list, and no list or version is stored here, so
  // the cache is really empty.
  eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
  LocalHttpServer host({{"/GetVersion.php", {"", true}}});
  startRun(host.url("/"));
  // Waits until the request has reached the host, which never answers it. runToRest would not do
  // here, since the list has to be opened while the exchange is still going on.
  ASSERT_TRUE(runUntil([&] { return hits(host, "/GetVersion.php") == 1; }));
  more().EnableMoreGame();
  EXPECT_TRUE(shown(more().arrObjComponent.at(0).get()));
  EXPECT_EQ(more().m_txVersion->text, "Version 0");
  EXPECT_FLOAT_EQ(more().m_pScrollView->contentHeight, 110.f);
  EXPECT_TRUE(rows().empty());
}

// The list follows the cache as it is at each opening: after a fresh start has erased it, it opens empty.
TEST_F(ScreensTest, EachOpeningReadsTheCacheAsItIsThen) {
  startRun("");
  ASSERT_TRUE(runToRest());
  more().EnableMoreGame();
  ASSERT_EQ(rows().size(), 17u);
  more().DisableMoreGame();
  // Only the stored text changes; the records prepared by the run are still those of 17 apps. Two
  // rows therefore show that their number comes from the cache: 2 * 170 + 110 = 450.
  eng::prefs().setString(DataManager::KEY_DATA, listDocument(2));
  more().EnableMoreGame();
  frames(1);
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_FLOAT_EQ(more().m_pScrollView->contentHeight, 2 * 170 + 110.f);
  // Erases the version along with the list, so the label falls back to "Version 0".
  eng::prefs().deleteAll();
  more().EnableMoreGame();
  frames(1);
  EXPECT_EQ(more().m_txVersion->text, "Version 0");
  EXPECT_TRUE(rows().empty());
}

// Rows whose pictures have not come yet say so, open nothing, and show their app once opened again.
TEST_F(ScreensTest, RowsStillLoadingOpenNothingAndAreFilledAtTheNextOpening) {
  FakeStore store;
  LocalHttpServer host({{"/GetVersion.php", ok(versionDocument("3"))},
                        {"/GetListApp.php", ok(listDocument(2))},
                        {"/icon0.png", {"", true}},
                        {"/icon1.png", {"", true}}});
  startRun(host.url("/"));
  server().m_pictureRequest.totalTimeout = 3s;  // time enough to look at the rows still loading
  // Once the second icon has been asked for, the list has arrived and both downloads are stalled,
  // so each row exists but neither has its app yet.
  ASSERT_TRUE(runUntil([&] { return hits(host, "/icon1.png") == 1; }));
  more().EnableMoreGame();
  std::vector<MGItemManager*> list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->m_txName->text, "App Name Loading...");
  EXPECT_EQ(list[0]->m_ImgIcon->sprite, scenes::promoPlaceholder()) << "the template's picture stays";
  EXPECT_EQ(list[0]->m_strPackage, "");
  // The row's package is still empty, so the click must open no page and leave one line in the
  // log.
  click(list[0]->object(), "BtnGet");
  EXPECT_EQ(log.count("has not arrived yet"), 1);

  ASSERT_TRUE(runToRest());
  more().EnableMoreGame();
  frames(1);
  list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->m_txName->text, "App 2");
  // The row itself is a button as well, besides its BtnGet.
  list[1]->object().getComponent<eng::UiButton>()->click();
  EXPECT_EQ(store.opened(1), (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.test.app1"}))
      << "only the loaded row opened a page";
}

TEST_F(ScreensTest, TheExitPopUpOpensTheStoreAndStaysQuitsOrCloses) {
  FakeStore store;
  nlohmann::json data = nlohmann::json::parse(listDocument(1, 1));
  // Characters that mean something in an address are put in the package on purpose. They must come
  // out percent-encoded: the space as %20, & as %26, = as %3D and / as %2F. Left as it is, the &
  // would end the id and begin another parameter.
  data["data"][0]["package"] = "com.odd app&id=2/x";
  runOnCache(data.dump());
  exitPopup().EnableAdsGame();
  eng::SceneObject& popup = *exitPopup().objAdsGameComponent;
  ASSERT_TRUE(shown(&popup));
  EXPECT_TRUE(exitPopup().showsApp());
  EXPECT_TRUE(shown(&exitPopup().m_ImgSS->object()));
  EXPECT_EQ(exitPopup().m_txName->text, "App 1");
  click(popup, "BtnYes");
  EXPECT_TRUE(shown(&popup)) << "the pop-up stays behind the store";
  EXPECT_FALSE(world->quitRequested());
  EXPECT_EQ(store.opened(1),
            (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.odd%20app%26id%3D2%2Fx"}));
  // Three buttons, three outcomes: BtnYes opens the store and leaves the pop-up in place, BtnClose
  // only hides it, and BtnNo asks the game to quit.
  click(popup, "BtnClose");
  EXPECT_FALSE(shown(&popup));
  exitPopup().EnableAdsGame();
  click(popup, "BtnNo");
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(ScreensTest, WithNothingToPromoteTheExitPopUpStillAsksAndQuits) {
  // Three apps are listed but none is promoted, so the exit list is empty although the cache is
  // not. The pop-up then shows objNoApp in place of the screenshot, and BtnNo must still quit.
  runOnCache(listDocument(3, 0));
  exitPopup().EnableAdsGame();
  EXPECT_TRUE(shown(exitPopup().objAdsGameComponent.get()));
  EXPECT_FALSE(exitPopup().showsApp());
  EXPECT_FALSE(shown(&exitPopup().m_ImgSS->object()));
  EXPECT_TRUE(shown(exitPopup().objNoApp.get()));
  EXPECT_EQ(exitPopup().m_strPackName, "");
  click(*exitPopup().objAdsGameComponent, "BtnNo");
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(ScreensTest, StorePagesOpenOnlyOverTheWeb) {
  FakeStore store;
  runOnCache(listDocument(1, 1));
  exitPopup().EnableAdsGame();
  // Each of the four addresses is tried twice, once for the promoted app and once for this game's
  // own page, which gives the eight refusals counted below.
  for (const char* host : {"file:///etc", "market://store", "javascript:alert(1)", "mailto:store@example.org"}) {
    eng::settings().set("store_host", host);
    exitPopup().OnClickBtn_Yes();
    openStoreDetailsPage();  // this game's own page, as the rate buttons open it
  }
  // The slash at the end of the host must not be doubled in the address that is opened.
  eng::settings().set("store_host", "http://store.example.org/");
  exitPopup().OnClickBtn_Yes();
  // The settings outlive the test, so the usual host is put back before the checks.
  eng::settings().set("store_host", "https://play.example.com");
  EXPECT_EQ(log.count("not an http or https address"), 8);
  // The refused addresses came first, so if one had been opened it would stand before this line in
  // the list.
  EXPECT_EQ(store.opened(1), (std::vector<std::string>{"http://store.example.org/store/apps/details?id=com.test.app0"}));
}

// The panels that carry the promotion panel, shown and hidden as the level clock does.
struct Host {
  // The name serves as the name of the panel object, as part of the test's name and in failure
  // messages.
  const char* name;
  void (*add)(eng::SceneObject&);
};

void PrintTo(const Host& h, std::ostream* out) { *out << h.name; }

class PromotionHostTest : public ScreensTest, public ::testing::WithParamInterface<Host> {
 protected:
  eng::SceneObject& hostPanel() {
    // The panel is made inactive before its component is added, so the setActive(true) in the test
    // is the first time it is shown.
    eng::SceneObject& panel = world->createObject(GetParam().name);
    panel.setActive(false);
    GetParam().add(panel);
    return panel;
  }
};

TEST_P(PromotionHostTest, ShowsAPromotedAppWithThePanelWhenConnected) {
  // The first two of the four apps are promoted and either may be picked, so the check below
  // accepts both packages.
  runOnCache(listDocument(4, 2));
  eng::SceneObject& panel = hostPanel();
  panel.setActive(true);
  frames(1);
  EXPECT_TRUE(promotion().shown());
  EXPECT_TRUE(shown(&promotion().txText->object()));
  EXPECT_TRUE(promotion().m_strPackName == "com.test.app0" || promotion().m_strPackName == "com.test.app1");
  // No frame is run after this: the promotion must go in the same step as its host panel.
  panel.setActive(false);
  EXPECT_FALSE(promotion().shown());
  EXPECT_FALSE(shown(&promotion().txText->object()));

  // The override comes after one successful showing, with the list unchanged, so the connection
  // has to be checked each time the panel is shown.
  eng::setReachabilityOverride(false);
  panel.setActive(true);
  frames(1);
  EXPECT_FALSE(promotion().shown()) << "no connection: no panel";
}

TEST_P(PromotionHostTest, StaysHiddenWithNothingToPromote) {
  // The connection is left alone here, so it is the empty promoted list that keeps the panel
  // hidden.
  runOnCache(listDocument(4, 0));
  eng::SceneObject& panel = hostPanel();
  panel.setActive(true);
  frames(1);
  EXPECT_FALSE(promotion().shown());
}

INSTANTIATE_TEST_SUITE_P(Panels, PromotionHostTest,
                         ::testing::Values(Host{"PauseUI", [](eng::SceneObject& o) { o.addComponent<PauseUI>(); }},
                                           Host{"WinUI", [](eng::SceneObject& o) { o.addComponent<WinUI>(); }},
                                           Host{"LoseUI", [](eng::SceneObject& o) { o.addComponent<LoseUI>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, ThePromotionPanelPicksAgainEachTimeAndItsNoOnlyHidesIt) {
  FakeStore store;
  runOnCache(listDocument(4, 4));
  std::set<std::string> seen;
  // If the four apps are equally likely, forty picks that all agree have a chance of 1 in 4^39, so
  // the check for more than one app does not fail by bad luck.
  for (int i = 0; i < 40; ++i) {
    AdsNativeGameController::ShowWithHostPanel();
    seen.insert(promotion().m_strPackName);
    AdsNativeGameController::HideWithHostPanel();
  }
  EXPECT_GT(seen.size(), 1u) << "a new app each time the host panel shows";
  AdsNativeGameController::ShowWithHostPanel();
  // Copied, because each showing may pick another app, and the address opened must belong to the
  // one shown at the click.
  std::string shownPackage = promotion().m_strPackName;
  click(promotion().m_ImgSS->object(), "BtnYes");
  EXPECT_EQ(store.opened(1), (std::vector<std::string>{"https://play.example.com/store/apps/details?id=" + shownPackage}));
  // Unlike BtnNo in the exit pop-up, which quits the game, this only hides the panel.
  promotion().OnClickBtn_No();
  EXPECT_FALSE(promotion().shown());
  EXPECT_FALSE(world->quitRequested()) << "the level in play is not thrown away";
  AdsNativeGameController::ShowWithHostPanel();
  click(promotion().m_ImgSS->object(), "BtnClose");
  EXPECT_FALSE(promotion().shown());
}

}  // namespace
}  // namespace crosspromo_test
