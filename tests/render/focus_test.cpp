// Keyboard and gamepad focus over the UI: the ring shows on a screen's main button, moves in the order the
// buttons lie on the screen, presses what it is on, stays on the top-most panel, skips what cannot be pressed,
// scrolls a list to what it moves to, hides while the pointer is used, and hands the arrows to a focus region.
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <map>
#include <string>

#include "engine/focus.h"
#include "engine/focus_region.h"
#include "engine/ui_tree.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace render_test;

namespace {

// A 3 x 3 grid of 100-unit cells centred on the canvas, its cursor in the middle.
class Grid : public FocusRegion {
 public:
  int x = 1, y = 1, presses = 0;
  bool shownNow = false;
  std::optional<Vec2> enteredFrom;
  Rect focusBounds() const override { return {-150, -150, 300, 300}; }
  Rect cursorBounds() const override { return {-150 + 100.f * float(x), -150 + 100.f * float(y), 100, 100}; }
  bool moveFocus(int dx, int dy) override {
    if (x + dx < 0 || x + dx > 2 || y + dy < 0 || y + dy > 2) return false;
    x += dx;
    y += dy;
    return true;
  }
  void enterFocus(std::optional<Vec2> from) override {
    enteredFrom = from;
    if (!from) return;
    x = std::clamp(int((from->x + 150) / 100), 0, 2);
    y = std::clamp(int((from->y + 150) / 100), 0, 2);
  }
  void pressFocus() override { ++presses; }
  void showFocus(bool shown) override { shownNow = shown; }
};

class FocusTest : public RenderWorld {
 protected:
  FocusTest() : focus(FocusSystem::install(world)) {}

  UiButton& button(const std::string& name, Vec2 at, Vec2 size = {100, 60}, SceneObject* parent = nullptr) {
    auto& o = uiObject(name.c_str(), at, parent);
    o.addComponent<UiImage>().size = size;
    auto& b = o.addComponent<UiButton>();
    b.onClick([this, name] { ++clicks[name]; });
    return b;
  }
  void key(Key k, bool repeat = false) {
    input.keyPress(k, repeat);
    frame();
  }
  std::string focused() const { return focus.focused() ? focus.focused()->name() : ""; }
  bool ringShown() const { return focus.ringObject() && focus.ringObject()->activeInHierarchy(); }

  FocusSystem& focus;
  std::map<std::string, int> clicks;
};

// Big on top, two below it, two more below those (the right one a toggle).
class ScreenFocusTest : public FocusTest {
 protected:
  ScreenFocusTest() {
    button("Big", {-100, 200}, {260, 86});
    button("Left", {-120, 0});
    button("Right", {120, 0});
    button("Below", {-120, -150});
    auto& t = uiObject("Toggle", {120, -150});
    t.addComponent<UiImage>().size = {100, 60};
    toggle = &t.addComponent<UiToggle>();
    frame();
  }
  UiToggle* toggle = nullptr;
};

TEST_F(ScreenFocusTest, ArrowsMoveInScreenOrderAndEnterOrSpacePresses) {
  EXPECT_FALSE(ringShown());
  key(Key::Down);  // the first key shows the ring on the screen's main button, and moves nowhere
  EXPECT_EQ(focused(), "Big");
  EXPECT_TRUE(ringShown());
  struct Step {
    Key key;
    const char* to;
  };
  for (Step s : {Step{Key::Down, "Left"}, Step{Key::Right, "Right"}, Step{Key::Down, "Toggle"},
                 Step{Key::Left, "Below"}, Step{Key::Left, "Below"}, Step{Key::Up, "Left"}, Step{Key::Up, "Big"},
                 Step{Key::Up, "Big"}}) {
    key(s.key);
    EXPECT_EQ(focused(), s.to) << "after " << int(s.key);
  }
  key(Key::Enter);
  EXPECT_EQ(clicks["Big"], 1);
  key(Key::Down);
  key(Key::Space);
  EXPECT_EQ(clicks["Left"], 1);
  key(Key::Right);
  key(Key::Down);
  ASSERT_EQ(focused(), "Toggle");
  bool before = toggle->isOn();
  key(Key::Enter);
  EXPECT_NE(toggle->isOn(), before);
}

// Keys pressed quickly, all in one slow frame: each acts once, in the order they came.
TEST_F(ScreenFocusTest, KeysOfOneFrameActInTheOrderTheyCame) {
  struct Case {
    std::vector<Key> keys;  // after the ring is shown on "Big"
    const char* to;
    const char* clicked;  // or null
  };
  const Case cases[] = {
      {{Key::Down, Key::Down}, "Below", nullptr},
      {{Key::Down, Key::Right, Key::Down}, "Toggle", nullptr},
      {{Key::Down, Key::Enter}, "Left", "Left"},
      {{Key::Enter, Key::Down}, "Left", "Big"},
      {{Key::Down, Key::Space, Key::Space}, "Left", "Left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    for (int i = 0; i < 3; ++i) key(Key::Up);  // back on "Big" wherever it was
    ASSERT_EQ(focused(), "Big");
    clicks.clear();
    for (Key k : c.keys) input.keyPress(k);
    frame();
    EXPECT_EQ(focused(), c.to);
    int presses = int(std::count(c.keys.begin(), c.keys.end(), Key::Enter) +
                      std::count(c.keys.begin(), c.keys.end(), Key::Space));
    if (c.clicked) {
      EXPECT_EQ(clicks[c.clicked], presses);
    }
    EXPECT_EQ(int(clicks.size()), c.clicked ? 1 : 0);
  }
}

TEST_F(ScreenFocusTest, ThePointerHidesTheRingAndTheNextKeyShowsItWhereItWas) {
  key(Key::Down);
  key(Key::Down);
  ASSERT_EQ(focused(), "Left");
  moveTo({10, 10});
  EXPECT_FALSE(ringShown());
  EXPECT_FALSE(focus.shown());
  key(Key::Enter);  // shows, does not press
  EXPECT_TRUE(ringShown());
  EXPECT_EQ(focused(), "Left");
  EXPECT_EQ(clicks["Left"], 0);
  tap({240, 780});  // a press hides it too
  EXPECT_FALSE(ringShown());
}

TEST_F(ScreenFocusTest, TheRingIsDrawnOverTheButtonWithRoomAround) {
  key(Key::Down);
  key(Key::Down);
  ASSERT_FALSE(list.commands.empty());
  PixelRect b = uiScreenRect(*world.find("Left"));
  float room = FocusSystem::kRingMargin * list.fit.scale;
  EXPECT_GT(list.commands.back().dest.w, b.w + 2 * room + 1) << "it swells a little as it arrives";
  EXPECT_EQ(world.idleTime(), 0) << "frames come while it swells";
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(world.idleTime(), kNoWake) << "a still ring lets the window sleep";
  const DrawCommand& ring = list.commands.back();  // drawn over everything else, around the button
  EXPECT_NEAR(ring.dest.x, b.x - room, 1);
  EXPECT_NEAR(ring.dest.y, b.y - room, 1);
  EXPECT_NEAR(ring.dest.w, b.w + 2 * room, 1);
  EXPECT_NEAR(ring.dest.h, b.h + 2 * room, 1);
  PixelRect still = ring.dest;
  moveTo({5, 5});
  for (const DrawCommand& c : list.commands) EXPECT_NE(c.dest, still) << "the hidden ring is not drawn";
}

// A modal panel over the screen: a full-screen dim that takes presses, its buttons on top.
class PanelFocusTest : public ScreenFocusTest {
 protected:
  SceneObject& panel(const char* name, std::initializer_list<std::pair<const char*, Vec2>> buttons) {
    auto& root = uiObject(name, {0, 0});
    root.addComponent<CanvasGroup>().blocksRaycasts = true;
    auto& dim = uiObject("Dim", {0, 0}, &root).addComponent<UiImage>();
    dim.size = {kDesignWidth, kDesignHeight};
    dim.raycastTarget = true;
    float width = 160;
    for (auto [button_, at] : buttons) button(button_, at, {width += 20, 60}, &root);  // the last is the largest
    frame();
    return root;
  }
  void focusOn(std::initializer_list<Key> keys, const char* expected) {
    for (Key k : keys) key(k);
    ASSERT_EQ(focused(), expected);
  }
};

TEST_F(PanelFocusTest, APanelHoldsTheFocusAndGivesItBackToWhatItWasOnWhenItCloses) {
  focusOn({Key::Down, Key::Down, Key::Right}, "Right");
  SceneObject& outer = panel("Outer", {{"No", {0, -100}}, {"Yes", {0, 60}}});
  EXPECT_EQ(focused(), "Yes") << "the panel's main button";
  key(Key::Down);
  EXPECT_EQ(focused(), "No");
  key(Key::Down);
  key(Key::Left);
  EXPECT_EQ(focused(), "No") << "nothing under the panel can be reached";

  // A panel opened from the panel's own button gives the focus back to it, then the outer one to the screen.
  SceneObject& inner = panel("Inner", {{"Close", {0, 0}}});
  EXPECT_EQ(focused(), "Close");
  inner.setActive(false);
  frame();
  EXPECT_EQ(focused(), "No") << "back to the button under the inner panel";
  outer.setActive(false);
  frame();
  EXPECT_EQ(focused(), "Right") << "back to the button the panel opened over, not the screen's main one";
  EXPECT_TRUE(ringShown());
  key(Key::Up);
  EXPECT_EQ(focused(), "Big") << "the arrows go on from there";

  // Two panels, one over the other, closing in the same frame: the screen's button that was under both.
  panel("First", {{"A", {0, 0}}});
  SceneObject& second = panel("Second", {{"B", {0, -200}}});
  ASSERT_EQ(focused(), "B");
  second.setActive(false);
  world.find("First")->setActive(false);
  frame();
  EXPECT_EQ(focused(), "Big");
}

TEST_F(PanelFocusTest, WhatCannotBeReachedAgainLeavesTheFocusToTheScreensMainButton) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& opener)> whileOpen;
  };
  const Case cases[] = {
      {"the button went away", [](SceneObject& opener) { opener.setActive(false); }},
      {"the button was switched off", [](SceneObject& opener) { opener.getComponent<UiButton>()->interactable = false; }},
      {"the button was destroyed", [this](SceneObject& opener) { world.destroy(opener); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& opener = button("Opener", {0, -300}).object();
    Ref<SceneObject> kept(opener);
    frame();
    for (int i = 0; i < 5 && focused() != "Opener"; ++i) key(Key::Down);
    ASSERT_EQ(focused(), "Opener");
    SceneObject& open = panel("Panel", {{"Ok", {0, 0}}});
    ASSERT_EQ(focused(), "Ok");
    c.whileOpen(opener);
    world.destroy(open);
    frame();
    EXPECT_EQ(focused(), "Big");
    if (SceneObject* left = kept.get()) world.destroy(*left);
    frame();
  }
}

TEST_F(PanelFocusTest, APanelClosedWithThePointerStillGivesTheFocusBackOnTheNextKey) {
  focusOn({Key::Down, Key::Down}, "Left");
  SceneObject& open = panel("Panel", {{"Ok", {0, 0}}});
  ASSERT_EQ(focused(), "Ok");
  moveTo({10, 10});  // the mouse hides the ring
  open.setActive(false);
  frame();
  key(Key::Enter);  // shows the ring, does not press
  EXPECT_EQ(focused(), "Left");
  EXPECT_EQ(clicks["Left"], 0);
}

TEST_F(FocusTest, AButtonMarkedToBeFirstWinsOverTheLargest) {
  button("Open the ad", {0, -200}, {300, 90});
  button("Close", {200, 360}, {46, 46}).focusFirst = true;
  frame();
  key(Key::Enter);
  EXPECT_EQ(focused(), "Close");
  EXPECT_TRUE(clicks.empty()) << "the first key only shows the focus";
}

TEST_F(FocusTest, WhatCannotBePressedIsSkipped) {
  button("Main", {0, 300}, {200, 80});
  button("Plain", {0, 150});
  button("Off", {0, 50}).interactable = false;
  button("Hidden", {0, -50}).object().setActive(false);
  button("Disabled", {0, -150}).setEnabled(false);
  auto& faded = uiObject("Faded", {0, -250});
  faded.addComponent<CanvasGroup>().alpha = 0;
  button("InFaded", {0, 0}, {100, 60}, &faded);
  button("Covered", {0, -330});
  auto& cover = uiObject("Cover", {0, -330}).addComponent<UiImage>();
  cover.size = {140, 80};
  cover.raycastTarget = true;
  frame();
  key(Key::Down);
  ASSERT_EQ(focused(), "Main");
  key(Key::Down);
  EXPECT_EQ(focused(), "Plain");
  key(Key::Down);
  EXPECT_EQ(focused(), "Plain") << "nothing below can take a press";
}

TEST_F(FocusTest, MovingIntoAListScrollsItToShowTheButton) {
  auto& view = uiObject("View", {0, 0});
  auto& scroll = view.addComponent<UiScrollRect>();
  scroll.size = {480, 300};
  scroll.contentHeight = 800;
  auto& content = uiObject("Content", {0, 0}, &view);
  for (int i = 0; i < 10; ++i) button("Row" + std::to_string(i), {0, 400 - 40 - 80.f * float(i)}, {300, 60}, &content);
  frame();
  key(Key::Down);
  ASSERT_EQ(focused(), "Row0");
  for (int i = 1; i <= 6; ++i) key(Key::Down);
  ASSERT_EQ(focused(), "Row6") << "rows out of sight can be reached";
  for (int i = 0; i < 20; ++i) frame();
  PixelRect row = uiScreenRect(*world.find("Row6"));
  PixelRect shown = uiScreenRect(view);
  EXPECT_GT(scroll.anchoredY(), 0);
  EXPECT_GE(row.y, shown.y - 1);
  EXPECT_LE(row.y + row.h, shown.y + shown.h + 1) << "the view glided to show the row whole";
  key(Key::Enter);
  EXPECT_EQ(clicks["Row6"], 1);
}

TEST_F(FocusTest, ARegionTakesTheArrowsAndLetsTheFocusGoAtItsEdgeOnANewPress) {
  Grid& grid = world.createObject("Grid").addComponent<Grid>();
  button("Above", {0, 300});
  frame();
  key(Key::Right);  // the first key: the region (the largest) has the focus and takes the step too
  EXPECT_EQ(focused(), "Grid");
  EXPECT_TRUE(grid.shownNow);
  EXPECT_FALSE(ringShown()) << "the region shows its own highlight";
  EXPECT_EQ(grid.x, 2);
  key(Key::Up);
  key(Key::Up, true);  // held: stays at the edge
  EXPECT_EQ(focused(), "Grid");
  EXPECT_EQ(grid.y, 2);
  key(Key::Up);  // a new press goes on
  EXPECT_EQ(focused(), "Above");
  EXPECT_FALSE(grid.shownNow);
  EXPECT_TRUE(ringShown());
  key(Key::Down);
  EXPECT_EQ(focused(), "Grid");
  ASSERT_TRUE(grid.enteredFrom.has_value());
  EXPECT_EQ(grid.x, 1) << "entered at the place nearest the button";
  EXPECT_EQ(grid.y, 2);
  key(Key::Space);
  EXPECT_EQ(grid.presses, 1);

  // A UI element over the region's centre (a panel) keeps the focus off it.
  auto& cover = uiObject("Cover", {0, 0}).addComponent<UiImage>();
  cover.size = {400, 400};
  cover.raycastTarget = true;
  frame();
  EXPECT_EQ(focused(), "Above");
  EXPECT_FALSE(grid.shownNow);
}

}  // namespace
