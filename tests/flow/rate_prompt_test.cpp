// The rate menu over the win panel: due 1 s after the panel on the rate levels, and gone for good after
// "Never".
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs.h"
#include "engine/url_opener.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/WinUI.h"
#include "flow_fixture.h"
#include "services/MenuRate.h"
#include "services/StorePage.h"
#include "tests/services_engine/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

class RatePromptTest : public FlowTest {
 protected:
  WinUI& showWin() {
    timer().WinUI->setActive(true);
    frame();  // the panel starts
    return *timer().WinUI->getComponent<WinUI>();
  }
  eng::SceneObject& rateMenu(WinUI& win) { return *win.objMenuRate; }
};

TEST_F(RatePromptTest, DueOneSecondAfterTheWinPanelOnRateLevels) {
  struct Case {
    int level;
    int neverRate;
    bool shown;
  };
  for (Case c : {Case{20, 0, true}, Case{50, 0, true}, Case{40, 0, false}, Case{20, 1, false}}) {
    eng::prefs().setInt(MenuRate::KEY_NEVER_RATE, c.neverRate);
    loadPlay(MODE_ARCADE, c.level);
    openPlay();
    WinUI& win = showWin();
    ASSERT_TRUE(win.objMenuRate) << "the win panel has its rate menu";
    seconds(0.9f);
    EXPECT_FALSE(rateMenu(win).activeSelf()) << "level " << c.level;
    seconds(0.2f);
    EXPECT_EQ(rateMenu(win).activeSelf(), c.shown) << "level " << c.level << " never " << c.neverRate;
  }
}

TEST_F(RatePromptTest, NeverHidesItForGoodAndRateNowKeepsItOpen) {
  // A fake store: the opener writes the link it was given, whole (written aside, then moved in place).
  TempDir dir;  // its own: other runs of this test may be going on at the same time
  std::string opener = dir.file("fake-opener.sh"), seen = dir.file("opened.txt");
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen << ".tmp' && mv '" << seen << ".tmp' '" << seen << "'\n";
  }
  ASSERT_EQ(std::system(("chmod +x '" + opener + "'").c_str()), 0);
  eng::setUrlOpener(opener);

  eng::prefs().setInt(MenuRate::KEY_NEVER_RATE, 0);
  loadPlay(MODE_ARCADE, 20);
  openPlay();
  WinUI& win = showWin();
  seconds(1.1f);
  auto& menu = *rateMenu(win).getComponent<MenuRate>();
  menu.OnClickBtnYes();
  EXPECT_TRUE(rateMenu(win).activeSelf()) << "rating does not close the menu";
  EXPECT_EQ(eng::prefs().getInt(MenuRate::KEY_NEVER_RATE, 0), 0);
  // The opener runs as a process of its own: wait for its file, not for some frames.
  ASSERT_TRUE(testsupport::waitFor([&] { return std::filesystem::exists(seen); })) << "the opener never ran";
  std::string opened;
  std::getline(std::ifstream(seen) >> std::ws, opened);
  EXPECT_EQ(opened, storeDetailsUrl());
  EXPECT_NE(opened.find("/store/apps/details?id="), std::string::npos);

  menu.OnClickBtnNerver();
  EXPECT_FALSE(rateMenu(win).activeSelf());
  EXPECT_EQ(eng::prefs().getInt(MenuRate::KEY_NEVER_RATE, 0), 1);
  EXPECT_FALSE(timer().IsShowRateAtLevel()) << "the next win asks for the advert instead";
  eng::setUrlOpener("xdg-open");
}

}  // namespace
