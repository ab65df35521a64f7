// The window's size and full-screen state carried from one run to the next in the preference store.
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "engine/prefs.h"

namespace {

TEST(WindowMemory, TheSettingsSizeUntilARunEndsThenWhatItEndedWith) {
  eng::Prefs store;  // in memory
  const eng::WindowPlacement defaults{480, 800, false};
  EXPECT_EQ(app::rememberedWindow(store, defaults), defaults);

  const eng::WindowPlacement fullscreen{600, 1000, true};
  app::rememberWindow(store, fullscreen);
  EXPECT_EQ(app::rememberedWindow(store, defaults), fullscreen);
  const eng::WindowPlacement windowed{360, 640, false};
  app::rememberWindow(store, windowed);
  EXPECT_EQ(app::rememberedWindow(store, defaults), windowed);
}

}  // namespace
