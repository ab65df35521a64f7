// Help paging on its own: wrap-around both ways, the indicator of the page shown, and fewer than two pages.
#include "services/HelpManager.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/sprite.h"
#include "tests/shell/shell_test.h"

namespace {

class HelpPaging : public shelltest::ShellTest {
 protected:
  // Page i gets texture 100 + i and a dot of its own, so a test can tell the page from the
  // picture. The frame at the end lets the component start, which puts up page 0.
  HelpManager& make(int pages) {
    auto& panel = world.createObject("Help");
    auto& help = panel.addComponent<HelpManager>();
    help.ImgGUI = world.createObject("Img", &panel).addComponent<eng::UiImage>();
    for (int i = 0; i < pages; ++i) {
      help.arrSpriteGUI.push_back(eng::Sprite{uint32_t(100 + i), 1, 1});
      help.arrObjShowCurPage.emplace_back(world.createObject("Dot", &panel).addComponent<eng::UiToggle>());
    }
    frame();
    return help;
  }
};

TEST_F(HelpPaging, WrapsBothWaysAndLightsThePageShown) {
  HelpManager& help = make(3);
  EXPECT_EQ(help.ImgGUI->sprite.texture, 100u) << "page 0 when the panel starts";
  struct Step {
    bool next;
    int page;
  };
  // From page 0, three steps forward give 1, 2 and, past the end, 0; three back give 2, again past
  // the end, then 1 and 0.
  for (Step s : {Step{true, 1}, Step{true, 2}, Step{true, 0}, Step{false, 2}, Step{false, 1}, Step{false, 0}}) {
    s.next ? help.OnClickButton_Next() : help.OnClickButton_Pre();
    EXPECT_EQ(help.curNum, s.page);
    EXPECT_EQ(help.ImgGUI->sprite.texture, uint32_t(100 + s.page));
    // Looks at all the dots, so one left lit from the previous page fails.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(help.arrObjShowCurPage[size_t(i)]->isOn(), i == s.page) << i;
  }
}

TEST_F(HelpPaging, FewerThanTwoPagesOnlyClick) {
  open("InfoScene");  // the effects player
  // With 0 pages both lists are empty, so paging must not index them at all.
  for (int pages : {0, 1}) {
    HelpManager& help = make(pages);
    // Taken anew for each panel, as the click count carries on from the one before.
    int before = clicks();
    help.OnClickButton_Next();
    help.OnClickButton_Pre();
    EXPECT_EQ(help.curNum, 0);
    EXPECT_EQ(clicks(), before + 2) << pages << " pages";
    help.OnClickBtn_Close();
    EXPECT_FALSE(help.object().activeSelf());
  }
}

}  // namespace
