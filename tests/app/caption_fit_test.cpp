// Captions measured in the font the window draws them with: the product name stays inside the home plaque's
// gold ring whatever the name a build is given, and every caption of the menus, panels and HUD fits its box
// (a caption wider than its box is cut off at the box's edges), a header its ribbon's plaque, and a caption on a
// panel the inside of its gold border.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/ui_art.h"
#include "engine/settings.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_text_cache.h"
#include "engine/ui.h"
#include "flow/LoseCheer.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_test.h"

namespace {

constexpr float kPixelsPerUnit = 2;  // a window twice the design size, as on a phone-sized desktop window
constexpr float kRoom = 8;           // design units kept free between the lettering and the ring, each side

// Every caption under the object, shown or not (panels wait hidden), with the plaque it sits on if any.
void collectCaptions(const eng::SceneObject& o, std::vector<const eng::UiText*>& out) {
  if (const auto* text = o.getComponent<eng::UiText>(); text && !text->text.empty()) out.push_back(text);
  for (size_t i = 0; i < o.childCount(); ++i) collectCaptions(*o.child(i), out);
}

// The panel card a caption is drawn on, and the caption's place on it; null when it is on none.
const eng::SceneObject* cardOf(const eng::SceneObject& caption, eng::Vec2& at) {
  at = {caption.localPosition.x, caption.localPosition.y};
  for (const eng::SceneObject* o = caption.parent(); o; o = o->parent()) {
    if (o->name() == "Card" || o->name() == "About") return o;
    at = at + eng::Vec2{o->localPosition.x, o->localPosition.y};
  }
  return nullptr;
}

// Left and right ends of the caption as drawn, in its parent's units, by its alignment in its box.
std::pair<float, float> extent(const eng::UiText& text, float x, float width) {
  switch (text.align) {
    case eng::UiText::Align::Left: return {x - text.size.x / 2, x - text.size.x / 2 + width};
    case eng::UiText::Align::Right: return {x + text.size.x / 2 - width, x + text.size.x / 2};
    case eng::UiText::Align::Center: break;
  }
  return {x - width / 2, x + width / 2};
}

std::string pathOf(const eng::SceneObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

class Captions : public testsupport::GameTest {
 protected:
  Captions()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
    scenes::registerScenes(world);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_) << SDL_GetError();
    if (!std::filesystem::exists(fonts_.boldFontPath))
      GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  // Width in design units of the text as the window draws it, outline included.
  float drawnWidth(const eng::UiText& text) {
    eng::sdl::TextCache cache(renderer_.get(), fonts_.fontPath, fonts_.boldFontPath, 1);
    eng::sdl::TextImage image =
        cache.get(text.text, {int(text.fontSize * kPixelsPerUnit), text.bold, text.color, text.outline});
    EXPECT_NE(image.texture, nullptr) << text.text;
    return float(image.width) / kPixelsPerUnit;
  }
  // The caption inside its box, a caption on a panel card inside the card's gold border, a header inside its
  // ribbon's plaque.
  void expectFits(const eng::UiText& caption, const std::string& where) {
    const float width = drawnWidth(caption);
    EXPECT_LE(width, caption.size.x) << where;
    eng::Vec2 at;
    if (const eng::SceneObject* card = cardOf(caption.object(), at)) {
      const auto* panel = card->getComponent<eng::UiImage>();
      ASSERT_TRUE(panel) << where;
      const float frame = content::panelFrameWidth(panel->size.x, panel->size.y) + kRoom / 2;
      const float inside = panel->size.x / 2 - frame;
      const auto [from, to] = extent(caption, at.x, width);
      EXPECT_GE(from, -inside) << where << ": runs into the card's left border";
      EXPECT_LE(to, inside) << where << ": runs into the card's right border";
      // The lettering's own height, not its box: a box may be taller than the letters it holds. A header
      // stands on its ribbon over the border, and is measured against the ribbon below.
      const float half = std::min(caption.size.y, caption.fontSize * 1.25f) / 2;
      if (caption.object().parent()->name() != "TitleRibbon") {
        EXPECT_LE(at.y + half, panel->size.y / 2 - frame) << where << ": runs into the card's top border";
        EXPECT_GE(at.y - half, -panel->size.y / 2 + frame)
            << where << ": runs into the card's bottom border, at " << at.y - half << " of " << -panel->size.y / 2 + frame;
      }
    }
    const eng::SceneObject* holder = caption.object().parent();
    if (holder && holder->name() == "TitleRibbon") {
      const auto* ribbon = holder->getComponent<eng::UiImage>();
      ASSERT_TRUE(ribbon) << where;
      EXPECT_LE(width, content::bannerInnerWidth(ribbon->size.x, ribbon->size.y) - 2 * kRoom) << where;
    }
  }

 private:
  eng::SdlOptions fonts_;  // the fonts the window uses unless the settings name others
  eng::sdl::SurfacePtr surface_;
  eng::sdl::RendererPtr renderer_;
};

TEST_F(Captions, NameStaysInsideItsPlaque) {
  for (const char* name : {"Brightmoor", "Brightmoor Deluxe", "Moor"}) {
    eng::settings().set("product_name", name);
    world.loadSceneNow("HomeScene");
    frame();
    const eng::SceneObject* titleObject = world.find("Title");
    const eng::SceneObject* plaqueObject = world.find("TitleBanner");
    ASSERT_TRUE(titleObject && plaqueObject);
    const auto* title = titleObject->getComponent<eng::UiText>();
    const auto* plaque = plaqueObject->getComponent<eng::UiImage>();
    ASSERT_TRUE(title && plaque);
    ASSERT_EQ(title->text, name);
    EXPECT_FLOAT_EQ(titleObject->localPosition.x, plaqueObject->localPosition.x) << name;
    float inside = content::bannerInnerWidth(plaque->size.x, plaque->size.y);
    EXPECT_LE(drawnWidth(*title), inside - 2 * kRoom) << name << " at " << title->fontSize;
    EXPECT_GE(title->fontSize, 24) << name << ": still a title";
  }
}

TEST_F(Captions, EveryCaptionFitsItsBoxAndEveryHeaderItsPlaque) {
  struct Screen {
    const char* scene;
    int mode;  // for the play scene
  };
  // The maps build their pop-up and rate panel hidden with the scene: their captions are measured too.
  std::vector<Screen> screens = {{"HomeScene", 1}, {"InfoScene", 1}, {"PlayScene", 1}, {"PlayScene", 0}};
  for (const MapWorld& map : kMapWorlds) screens.push_back({map.scene, 1});
  for (const Screen& screen : screens) {
    PLayerInfo::MODE = screen.mode;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = 2;  // level 1 opens the help first
    PLayerInfo::MapPlayer.Name = "2";
    world.loadSceneNow(screen.scene);
    frames(30);
    ASSERT_EQ(world.sceneName(), screen.scene);
    std::vector<const eng::UiText*> captions;
    for (const auto& root : world.roots()) collectCaptions(*root, captions);
    ASSERT_FALSE(captions.empty()) << screen.scene;
    for (const eng::UiText* caption : captions)
      expectFits(*caption, std::string(screen.scene) + " " + pathOf(caption->object()) + " \"" + caption->text + "\"");
  }
}

// Captions whose words change as the game goes are measured with each of their wordings.
TEST_F(Captions, EveryWordingOfTheLosePanelFitsItsBox) {
  for (int mode : {1, 0}) {
    PLayerInfo::MODE = mode;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = 2;
    PLayerInfo::MapPlayer.Name = "2";
    world.loadSceneNow("PlayScene");
    frame();
    eng::SceneObject* cheerObject = nullptr;
    for (const auto& root : world.roots())
      if (eng::SceneObject* panel = root->findDescendant("LoseUI"); panel && !cheerObject)
        cheerObject = panel->findDescendant("Cheer");
    ASSERT_TRUE(cheerObject) << mode;
    auto* cheer = cheerObject->getComponent<eng::UiText>();
    for (const char* words : allLoseCheers()) {
      cheer->text = words;
      expectFits(*cheer, std::string("PlayScene LoseUI Cheer \"") + words + "\"");
    }
  }
}

// The level, score and best above the board, each at the longest it shows, stay in their own columns: side by
// side, clear of the pause button and inside the strip's frame.
TEST_F(Captions, TopStripValuesKeepToTheirColumns) {
  PLayerInfo::MODE = 1;
  PLayerInfo::MapPlayer = Player{};
  PLayerInfo::MapPlayer.Level = 2;
  PLayerInfo::MapPlayer.Name = "2";
  world.loadSceneNow("PlayScene");
  frame();
  const eng::SceneObject* strip = world.find("TopStrip");
  ASSERT_TRUE(strip);
  const eng::SceneObject* pause = strip->findChild("BtnPause");
  ASSERT_TRUE(pause);
  constexpr float kFrame = 10;  // the strip's gold frame, each side
  float left = pause->localPosition.x + pause->getComponent<eng::UiImage>()->size.x / 2;
  const float right = strip->getComponent<eng::UiImage>()->size.x / 2 - kFrame;
  struct Column {
    const char* block;
    const char* longest;
  };
  for (const Column& column : {Column{"LevelBlock", "2500"}, Column{"ScoreBlock", "888888"}, Column{"BestBlock", "888888"}}) {
    const eng::SceneObject* block = strip->findChild(column.block);
    ASSERT_TRUE(block) << column.block;
    auto* value = block->findChild("Value")->getComponent<eng::UiText>();
    value->text = column.longest;
    EXPECT_LE(drawnWidth(*value), value->size.x) << column.block << " " << column.longest;
    const float x = block->localPosition.x;
    EXPECT_GE(x - value->size.x / 2, left) << column.block << " runs into what is left of it";
    left = x + value->size.x / 2;
  }
  EXPECT_LE(left, right) << "the best runs over the strip's frame";
}

}  // namespace
