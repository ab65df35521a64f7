// The banner: where each format sits, when it is on screen (loaded, not hidden, not destroyed), the
// presses it takes from the game, and the handlers that drop it from inside its own events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/banner.h"
#include "tests/ads/ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using namespace ads_test;

namespace {

AdRequest request() { return AdRequest::Builder().build(); }

class BannerTest : public AdsWorld {
 protected:
  std::unique_ptr<Banner> loadedBanner(AdSize size = AdSize::SmartBanner, AdPosition at = AdPosition::Bottom) {
    auto b = std::make_unique<Banner>("local-banner", size, at);
    b->load(request());
    runSeconds(0.6f);
    return b;
  }
};

TEST_F(BannerTest, EachFormatSitsAtItsEdgeOfTheScreen) {
  struct Case {
    const char* name;
    AdSize size;
    AdPosition at;
    PixelRect expected;  // 480 x 800 window pixels
  };
  const float leaderHeight = 90.f * 480.f / 728.f;  // wider than the screen: scaled down to fit
  const std::vector<Case> cases = {
      {"banner bottom", AdSize::Banner, AdPosition::Bottom, {80, 750, 320, 50}},
      {"banner top", AdSize::Banner, AdPosition::Top, {80, 0, 320, 50}},
      {"medium rectangle", AdSize::MediumRectangle, AdPosition::Bottom, {90, 550, 300, 250}},
      {"full banner", AdSize::FullBanner, AdPosition::Top, {6, 0, 468, 60}},
      {"leader board", AdSize::LeaderBoard, AdPosition::Bottom, {0, 800 - leaderHeight, 480, leaderHeight}},
      {"smart banner", AdSize::SmartBanner, AdPosition::Top, {0, 0, 480, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = loadedBanner(c.size, c.at);
    ASSERT_TRUE(b->isShown());
    PixelRect r = uiScreenRect(*b->view());
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
  }
}

TEST_F(BannerTest, OnScreenOnlyWhenLoadedAndNotHidden) {
  Banner b("local-banner", AdSize::SmartBanner, AdPosition::Bottom);
  int loaded = 0;
  Subscription s = b.onAdLoaded.subscribe([&] { ++loaded; });
  b.hide();  // before it exists: it loads hidden
  b.load(request());
  runSeconds(0.6f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(b.isLoaded());
  EXPECT_FALSE(b.isShown());
  b.show();
  EXPECT_TRUE(b.isShown());
  b.hide();
  EXPECT_FALSE(b.isShown());
  b.show();

  // A load without a hide shows itself; a failed reload takes the old ad away.
  settings().set("ads_fill", "0");
  b.load(request());
  runSeconds(0.6f);
  EXPECT_FALSE(b.isLoaded());
  EXPECT_FALSE(b.isShown());
  EXPECT_EQ(b.view(), nullptr);

  settings().set("ads_fill", "1");
  b.load(request());
  runSeconds(0.6f);
  EXPECT_TRUE(b.isShown());
  b.destroy();
  EXPECT_FALSE(b.isShown());
  EXPECT_EQ(b.view(), nullptr);
  b.show();
  b.load(request());
  runSeconds(0.6f);
  EXPECT_FALSE(b.isShown());
  EXPECT_EQ(loaded, 2);
}

TEST_F(BannerTest, DroppedBeforeItLoadsLeavesNothingBehind) {
  int loaded = 0;
  auto b = std::make_unique<Banner>("local-banner", AdSize::SmartBanner, AdPosition::Bottom);
  Subscription s = b->onAdLoaded.subscribe([&] { ++loaded; });
  b->load(request());
  runSeconds(0.2f);
  b.reset();
  runSeconds(0.6f);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(world.find("BannerView"), nullptr);

  // Dropped while on screen: the strip goes with it.
  b = loadedBanner();
  ASSERT_NE(world.find("BannerView"), nullptr);
  b.reset();
  EXPECT_EQ(world.find("BannerView"), nullptr);
}

TEST_F(BannerTest, HandlersMayDropTheBannerFromItsOwnEvents) {
  // The way the game forgets a banner that failed, and replaces one that loaded.
  std::unique_ptr<Banner> b = std::make_unique<Banner>("local-banner", AdSize::SmartBanner, AdPosition::Bottom);
  std::vector<std::string> failures;
  Subscription failed = b->onAdFailedToLoad.subscribe([&](const std::string& m) {
    failures.push_back(m);
    b.reset();
  });
  settings().set("ads_fill", "0");
  b->load(request());
  runSeconds(0.6f);
  EXPECT_EQ(failures, (std::vector<std::string>{"No fill"}));
  EXPECT_EQ(b, nullptr);

  settings().set("ads_fill", "1");
  b = std::make_unique<Banner>("local-banner", AdSize::Banner, AdPosition::Top);
  Subscription loaded = b->onAdLoaded.subscribe([&] { b.reset(); });
  b->load(request());
  runSeconds(0.6f);
  EXPECT_EQ(b, nullptr);
  frame();
  EXPECT_EQ(world.find("BannerView"), nullptr);
}

TEST_F(BannerTest, StripTakesThePressesOverItOnly) {
  auto b = loadedBanner(AdSize::SmartBanner, AdPosition::Bottom);
  int before = surface->presses;
  tap({240, 775});  // on the strip
  EXPECT_EQ(surface->presses, before);
  EXPECT_TRUE(gameTakesPress());  // the middle of the screen is the game's
  b->hide();
  tap({240, 775});
  EXPECT_EQ(surface->presses, before + 2);
}

TEST_F(BannerTest, StaysThroughSceneLoads) {
  world.registerScene("A", [](World& w) { w.createObject("A-thing"); });
  world.registerScene("B", [](World& w) { w.createObject("B-thing"); });
  world.loadSceneNow("A");
  auto b = loadedBanner();
  ASSERT_TRUE(world.loadScene("B"));
  frames(2);
  EXPECT_NE(world.find("B-thing"), nullptr);
  EXPECT_TRUE(b->isShown());
  EXPECT_NE(world.find("BannerView"), nullptr);
}

}  // namespace
