// The first network's rewarded video: the countdown runs in real time while the game is paused, watching
// to the end rewards exactly once, closing early rewards nothing, and the video blocks the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/reward_based_video.h"
#include "tests/ads/ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using namespace ads_test;

namespace {

class VideoTest : public AdsWorld {
 protected:
  VideoTest() {
    settings().set("ads_video_seconds", "3");
    subscriptions[0] = video.onAdRewarded.subscribe([this](const Reward& r) {
      ++rewards;
      EXPECT_GT(r.amount, 0);
    });
    subscriptions[1] = video.onAdClosed.subscribe([this] { ++closes; });
    subscriptions[2] = video.onAdOpening.subscribe([this] { ++openings; });
    video.load(AdRequest::Builder().build(), "local-reward-video");
    runSeconds(0.6f);
  }
  std::string countdown() const {
    SceneObject* o = world.find("Countdown");
    auto* text = o ? o->getComponent<UiText>() : nullptr;
    return text ? text->text : "(none)";
  }

  // Texts on screen under `root` that read `text`.
  static int shownTexts(const SceneObject& root, const std::string& text) {
    int n = 0;
    const auto* t = root.getComponent<UiText>();
    if (t && t->text == text && root.activeInHierarchy()) ++n;
    for (size_t i = 0; i < root.childCount(); ++i) n += shownTexts(*root.child(i), text);
    return n;
  }

  RewardBasedVideo& video = RewardBasedVideo::Instance();
  Subscription subscriptions[3];
  int rewards = 0, closes = 0, openings = 0;
};

TEST_F(VideoTest, WatchedToTheEndRewardsOnceWhileTheGameIsPaused) {
  ASSERT_TRUE(video.isLoaded());
  world.setTimeScale(0);
  video.show();
  EXPECT_FALSE(video.isLoaded());
  EXPECT_EQ(countdown(), "Reward in 3 s");
  frame();
  EXPECT_EQ(openings, 1);
  runSeconds(1.0f);
  EXPECT_EQ(countdown(), "Reward in 2 s");
  EXPECT_FALSE(gameTakesPress());
  runSeconds(1.0f);
  EXPECT_EQ(countdown(), "Reward in 1 s");
  EXPECT_EQ(rewards, 0);
  runSeconds(1.1f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(countdown(), "Reward earned ✓");
  EXPECT_EQ(closes, 0);  // the end card stays until the player closes it

  runSeconds(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(gameTakesPress());
  ASSERT_TRUE(tapElement("Close"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(shown("RewardedVideo"));
  EXPECT_TRUE(gameTakesPress());
}

// The spot's wide title must not peek out beside the end card, which names the app itself.
TEST_F(VideoTest, EndCardAloneNamesTheApp) {
  video.show();
  runSeconds(3.1f);
  SceneObject* overlay = world.find("RewardedVideo");
  SceneObject* card = world.find("EndCard");
  ASSERT_TRUE(overlay && card);
  const std::string name = card->findDescendant("AppName")->getComponent<UiText>()->text;
  EXPECT_EQ(shownTexts(*card, name), 1);
  EXPECT_EQ(shownTexts(*overlay, name), 1) << "only the card's";
}

TEST_F(VideoTest, ClosedEarlyRewardsNothing) {
  video.show();
  runSeconds(1.5f);
  ASSERT_TRUE(tapElement("Close"));
  EXPECT_EQ(closes, 1);
  runSeconds(4);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(shown("RewardedVideo"));

  video.show();  // used up by the first show
  EXPECT_FALSE(shown("RewardedVideo"));
}

TEST_F(VideoTest, ALoadedVideoDoesNotCarryIntoAnotherWorld) {
  ASSERT_TRUE(video.isLoaded());
  {
    World other;  // the running world while it lives
    EXPECT_FALSE(video.isLoaded());
  }
  EXPECT_TRUE(video.isLoaded());
}

}  // namespace
