// What the run report says of an open world map: the world, the level buttons drawn so far, the level the
// marker stands on and the level whose pop-up is open, and the frontier of the saved records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/DataLoader.h"
#include "map_fixture.h"
#include "scenes/game_state_report.h"

namespace {

class MapReportTest : public MapSceneTest {
 protected:
  nlohmann::json report() {
    nlohmann::json j;
    scenes::addGameState(world, j);
    return j;
  }
};

TEST_F(MapReportTest, GivesTheWorldButtonsMarkerAndOpenPopUp) {
  storeProgress(650);
  world.loadSceneNow("MapScene_World2");
  frame();
  nlohmann::json drawing = report()["map"];
  EXPECT_EQ(drawing["world"], 2);
  EXPECT_EQ(drawing["buttons"], 0) << "still on the loading bar's steps";
  EXPECT_TRUE(drawing["popup"].is_null());
  ASSERT_TRUE(stepUntil([] { return popUpOpen(); }, 10));

  nlohmann::json open = report();
  EXPECT_EQ(open["frontier"], 650);
  EXPECT_EQ(open["state"], "menu");
  EXPECT_EQ(open["map"], (nlohmann::json{{"world", 2}, {"buttons", 500}, {"marker", 650}, {"popup", 650}})) << open.dump();

  pressButton("BtnClose");
  tapLevel(612);
  EXPECT_EQ(report()["map"]["popup"], 612);
  EXPECT_EQ(report()["map"]["marker"], 612);
  pressBack();
  EXPECT_TRUE(report()["map"]["popup"].is_null());
  EXPECT_EQ(report()["map"]["marker"], 612);

  world.loadSceneNow("HomeScene");
  frame();
  EXPECT_FALSE(report().contains("map")) << "only a map scene has one";
}

}  // namespace
