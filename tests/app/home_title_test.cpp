// The product name on the home screen's plaque, measured in the font the window draws it with: it stays inside
// the plaque's gold ring, whatever the name a build is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ui_art.h"
#include "engine/settings.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_text_cache.h"
#include "engine/ui.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_test.h"

namespace {

constexpr float kPixelsPerUnit = 2;  // a window twice the design size, as on a phone-sized desktop window
constexpr float kRoom = 8;           // design units kept free between the lettering and the ring, each side

class HomeTitle : public testsupport::GameTest {
 protected:
  HomeTitle()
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

 private:
  eng::SdlOptions fonts_;  // the fonts the window uses unless the settings name others
  eng::sdl::SurfacePtr surface_;
  eng::sdl::RendererPtr renderer_;
};

TEST_F(HomeTitle, NameStaysInsideItsPlaque) {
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

}  // namespace
