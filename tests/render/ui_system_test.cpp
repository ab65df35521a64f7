// UI input: which element takes a press, button clicks and their pressed look, toggles, the blocking group
// that hides presses from the world, and the scroll view's drag, bounds and inertia.
#include <gtest/gtest.h>

#include <vector>

#include "engine/collider.h"
#include "engine/ui_tree.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace render_test;

namespace {

class PressCounter : public Component {
 public:
  int downs = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerUp() override { ++ups; }
};

class UiSystemTest : public RenderWorld {
 protected:
  // A 100 x 50 button at design (0, 0): window x 190..290, y 375..425 at 480 x 800.
  UiButton& button(const char* name = "button", Vec2 at = {0, 0}, SceneObject* parent = nullptr) {
    auto& o = uiObject(name, at, parent);
    o.addComponent<UiImage>().size = {100, 50};
    auto& b = o.addComponent<UiButton>();
    b.onClick([this] { ++clicks; });
    return b;
  }
  int clicks = 0;
};

TEST_F(UiSystemTest, ClickFiresOnceOnReleaseOverTheSameButton) {
  ASSERT_EQ(&UiSystem::install(world), &UiSystem::install(world));  // installing again adds nothing
  auto& b = button();
  press({240, 400});
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(clicks, 0);  // not on the way down
  moveTo({250, 410});
  release({250, 410});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.isPressed());
  frame();
  EXPECT_EQ(clicks, 1);

  // Pressed, dragged off, released elsewhere: no click; the pressed look goes as the pointer leaves.
  press({240, 400});
  moveTo({240, 600});
  EXPECT_FALSE(b.isPressed());
  release({240, 600});
  EXPECT_EQ(clicks, 1);

  // Pressed elsewhere and released over the button: no click either.
  press({240, 600});
  release({240, 400});
  EXPECT_EQ(clicks, 1);

  // Down and up within one frame still clicks; two such taps click twice.
  input.press({240, 400});
  input.release();
  frame();
  EXPECT_EQ(clicks, 2);
  for (int tap = 0; tap < 2; ++tap) {
    input.press({240, 400});
    input.release();
  }
  frame();
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiSystemTest, ReleaseAndNextPressInOneFrameKeepTheirOrder) {
  int otherClicks = 0;
  button();
  auto& other = uiObject("other", {0, 200});
  other.addComponent<UiImage>().size = {100, 50};
  auto& b = other.addComponent<UiButton>();
  b.onClick([&] { ++otherClicks; });
  press({240, 400});
  // Released over the first button, then the second pressed and still held, all before the frame ran.
  input.release({240, 400});
  input.press({240, 200});
  frame();
  EXPECT_EQ(clicks, 1) << "the first button's release clicked it";
  EXPECT_EQ(otherClicks, 0) << "the second is only pressed";
  EXPECT_TRUE(b.isPressed());
  release({240, 200});
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(UiSystemTest, ButtonThatCannotClickTakesNoClick) {
  struct Case {
    const char* what;
    std::function<void(UiButton&)> duringPress;
  };
  std::vector<Case> cases = {
      {"not interactable", [](UiButton& b) { b.interactable = false; }},
      {"deactivated while held", [](UiButton& b) { b.object().setActive(false); }},
      {"disabled while held", [](UiButton& b) { b.setEnabled(false); }},
      {"destroyed while held", [this](UiButton& b) { world.destroy(b.object()); }},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Ref<UiButton> b = &button(c.what);
    press({240, 400});
    c.duringPress(*b);
    release({240, 400});
    EXPECT_EQ(clicks, 0) << c.what;
    if (b) world.destroy(b->object());
    frame();
  }
}

TEST_F(UiSystemTest, HeldButtonIsDrawnSmaller) {
  button();
  frame();
  PixelRect resting = list.commands[0].dest;
  press({240, 400});
  PixelRect held = list.commands[0].dest;
  EXPECT_NEAR(held.w, resting.w * kPressedScale, 1e-3f);
  EXPECT_NEAR(held.x + held.w / 2, resting.x + resting.w / 2, 1e-3f);  // about its centre
  release({240, 400});
  EXPECT_NEAR(list.commands[0].dest.w, resting.w, 1e-3f);
}

TEST_F(UiSystemTest, TopMostElementTakesThePress) {
  auto& below = button("below");
  int overlayClicks = 0;
  auto& over = uiObject("over", {0, 0});
  over.addComponent<UiImage>().size = {100, 50};
  over.addComponent<UiButton>().onClick([&] { ++overlayClicks; });
  tap({240, 400});
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(clicks, 0);

  // A press on an image inside a button goes to the button; a canvas drawn later covers an earlier one.
  over.setActive(false);
  auto& label = uiObject("icon", {0, 0}, &below.object());
  label.addComponent<UiImage>().raycastTarget = true;
  tap({240, 400});
  EXPECT_EQ(clicks, 1);
  auto& top = world.createObject("TopCanvas").addComponent<Canvas>();
  top.sortingOrder = 1;
  auto& shield = world.createObject("shield", &top.object()).addComponent<UiImage>();
  shield.raycastTarget = true;
  shield.size = {480, 800};
  tap({240, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ToggleFlipsOnClick) {
  auto& o = uiObject("toggle", {0, 0});
  o.addComponent<UiImage>().size = {60, 60};
  auto& toggle = o.addComponent<UiToggle>();
  std::vector<bool> seen;
  toggle.onValueChanged([&](bool on) { seen.push_back(on); });
  tap({240, 400});
  tap({240, 400});
  tap({400, 700});  // elsewhere
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiSystemTest, BlockingGroupHidesThePressFromTheWorld) {
  auto& target = world.createObject("target");
  Collider2D::box(target, {2, 2});
  auto& counter = target.addComponent<PressCounter>();
  tap({240, 400});
  ASSERT_EQ(counter.downs, 1);  // without the group the collider is pressed

  auto& popup = uiObject("popup", {0, 0});
  auto& group = popup.addComponent<CanvasGroup>();
  group.blocksRaycasts = true;
  tap({240, 400});
  EXPECT_EQ(counter.downs, 1);

  group.alpha = 0;  // invisible still blocks: only inactive lets presses through
  tap({240, 400});
  EXPECT_EQ(counter.downs, 1);

  group.blocksRaycasts = false;
  tap({240, 400});
  EXPECT_EQ(counter.downs, 2);

  group.blocksRaycasts = true;
  group.size = {100, 100};  // a small group blocks only inside its size
  tap({240, 400});
  tap({240, 700});
  EXPECT_EQ(counter.downs, 2);
  popup.setActive(false);
  tap({240, 400});
  EXPECT_EQ(counter.downs, 3);
}

TEST_F(UiSystemTest, InputUsesTheSameFittingAsDrawing) {
  auto& b = button();
  b.object().localPosition = {-150, 300, 0};
  for (Vec2 window : {Vec2{480, 800}, Vec2{1280, 800}, Vec2{480, 1200}, Vec2{720, 1280}}) {
    world.setScreenSize(window);
    clicks = 0;
    frame();
    const PixelRect r = list.commands[0].dest;
    PixelRect fromHelper = uiScreenRect(b.object());
    EXPECT_NEAR(fromHelper.x, r.x, 1e-3f);
    EXPECT_NEAR(fromHelper.w, r.w, 1e-3f);
    Vec2 inside{r.x + r.w - 2, r.y + 2}, outside{r.x + r.w + 2, r.y + r.h / 2};
    tap(inside);
    tap(outside);
    EXPECT_EQ(clicks, 1) << window.x << "x" << window.y;
  }
}

class ScrollTest : public UiSystemTest {
 protected:
  // A 300-unit-tall view (window y 250..550) over 1000 units of content: offsets 0..700.
  ScrollTest() {
    auto& o = uiObject("view", {0, 0});
    scroll = &o.addComponent<UiScrollRect>();
    scroll->size = {480, 300};
    scroll->contentHeight = 1000;
    scroll->onMoved = [this] { ++moves; };
    content = &uiObject("content", {0, 0}, &o);
    frame();
  }
  void drag(float fromY, float toY, int steps) {
    press({240, fromY});
    for (int i = 1; i <= steps; ++i) moveTo({240, fromY + (toY - fromY) * float(i) / float(steps)});
  }
  UiScrollRect* scroll = nullptr;
  SceneObject* content = nullptr;
  int moves = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsBounds) {
  drag(500, 300, 10);  // up by 200 pixels
  EXPECT_NEAR(scroll->anchoredY(), 200, 1e-3f);  // the content stays under the finger
  EXPECT_NEAR(content->localPosition.y, 150 - 500 + scroll->anchoredY(), 1e-3f);
  EXPECT_GT(moves, 0);
  release({240, 300});

  scroll->stopMovement();
  drag(300, 500, 4);  // down past the top
  moveTo({240, 545});
  EXPECT_EQ(scroll->anchoredY(), 0);
  release({240, 545});
  scroll->setAnchoredY(5000);
  EXPECT_EQ(scroll->anchoredY(), 700);
}

TEST_F(ScrollTest, ReleasedDragCoastsAndSlowsToAStop) {
  drag(500, 260, 6);  // a quick flick up
  release({240, 260});
  float speed = scroll->velocity();
  ASSERT_GT(speed, 100);
  float last = scroll->anchoredY();
  int frames = 0;
  while (scroll->velocity() != 0 && frames < 1000) {
    frame();
    ++frames;
    EXPECT_GE(scroll->anchoredY(), last);
    EXPECT_LE(scroll->velocity(), speed);
    last = scroll->anchoredY();
    speed = scroll->velocity();
  }
  EXPECT_LT(frames, 1000);
  EXPECT_GT(frames, 30);  // it glides, it does not stop dead
  EXPECT_LE(scroll->anchoredY(), 700);

  // A flick towards a near end stops there.
  scroll->setAnchoredY(690);
  drag(500, 260, 3);
  release({240, 260});
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(scroll->anchoredY(), 700);
  EXPECT_EQ(scroll->velocity(), 0);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsInsteadOfClicking) {
  auto& b = button("row", {0, 500 - 50}, content);  // the content's first row, at the view's top
  frame();
  PixelRect r = uiScreenRect(b.object());
  Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  tap(centre);
  EXPECT_EQ(clicks, 1);

  drag(centre.y, centre.y - 100, 5);
  EXPECT_FALSE(b.isPressed());
  release({centre.x, centre.y - 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(scroll->anchoredY(), 50);

  // A row scrolled above the view, still on the canvas, takes no press where it is.
  scroll->stopMovement();
  scroll->setAnchoredY(150);
  frame();
  r = uiScreenRect(b.object());
  ASSERT_LT(r.y + r.h, 250);
  EXPECT_EQ(UiSystem::install(world).hitTest({r.x + r.w / 2, r.y + r.h / 2}), nullptr);
}

TEST_F(ScrollTest, TheWheelGlidesTheViewUnderThePointerAndKeepsItFromTheWorld) {
  auto wheel = [&](float steps, Vec2 at) {
    input.moveTo(at);
    input.wheel = {0, steps};
    frame();
    return world.input().wheel;  // what is left for the rest of the game
  };
  // Two steps towards the player: 120 units further down, reached within a few frames, not at once.
  EXPECT_EQ(wheel(-2, {240, 400}), Vec2{});
  float first = scroll->anchoredY();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 120);
  EXPECT_EQ(world.idleTime(), 0) << "a still window does not sleep through the glide";
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_NEAR(scroll->anchoredY(), 2 * UiScrollRect::kWheelStep, 1e-3f);
  EXPECT_EQ(world.idleTime(), kNoWake) << "and sleeps once it is over";

  // Steps that come while it glides add up; the ends hold.
  wheel(-1, {240, 400});
  wheel(-1, {240, 400});
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_NEAR(scroll->anchoredY(), 4 * UiScrollRect::kWheelStep, 1e-3f);
  wheel(50, {240, 400});
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(scroll->anchoredY(), 0);
  wheel(-50, {240, 400});
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(scroll->anchoredY(), 700);

  // Outside the view it is the world's; a drag stops the glide where the finger holds it.
  EXPECT_EQ(wheel(3, {240, 700}), (Vec2{0, 3}));
  EXPECT_EQ(scroll->anchoredY(), 700);
  wheel(5, {240, 400});
  drag(400, 370, 2);
  float held = scroll->anchoredY();
  EXPECT_GT(held, 400);
  for (int i = 0; i < 10; ++i) moveTo({240, 370});
  EXPECT_EQ(scroll->anchoredY(), held);
  release({240, 370});
}

}  // namespace

// A view that passes taps lies over world-space buttons (a map): a tap reaches the collider below it, and a
// press that moves past the threshold drags the view, whose collider still hears the press end.
TEST_F(ScrollTest, AViewThatPassesTapsLeavesThemToTheWorld) {
  scroll->passTaps = true;
  auto& target = world.createObject("target");
  Collider2D::box(target, {20, 20});
  auto& counter = target.addComponent<PressCounter>();
  tap({240, 400});
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);
  EXPECT_EQ(scroll->anchoredY(), 0);

  drag(400, 300, 5);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(scroll->anchoredY(), 100, 1e-3f);
  release({240, 300});
  EXPECT_EQ(counter.downs, 2);
  EXPECT_EQ(counter.ups, 2);

  // A button of its own in the view still takes the press from the world.
  auto& b = button("row", {0, 500 - 150}, content);
  frame();
  PixelRect r = uiScreenRect(b.object());
  tap({r.x + r.w / 2, r.y + r.h / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter.downs, 2);

  scroll->passTaps = false;  // an ordinary view keeps every press
  tap({240, 480});
  EXPECT_EQ(counter.downs, 2);
}
