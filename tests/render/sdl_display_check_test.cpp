/*
 * Pins down when a chosen video driver counts as an unrequested fallback: it is offscreen or
 * dummy, and the request does not name it.
 */
#include "engine/sdl/sdl_display_check.h"

#include <gtest/gtest.h>

using eng::sdl::fellBackToNoDisplay;

TEST(SdlDisplayCheck, OnlyAFallbackNobodyAskedForIsRefused) {
  struct Case {
    const char* chosen;
    const char* requested;
    bool refused;
  };
  // Null and empty requests both name nothing; otherwise one match in the comma-separated list is
  // enough, ignoring case and outer spaces, so "x11,dummy" accepts dummy.
  const Case cases[] = {
      {"offscreen", nullptr, true},       {"dummy", nullptr, true},         {"offscreen", "", true},
      {"offscreen", "x11", true},         {"dummy", "wayland,x11", true},   {"offscreen", "offscreen", false},
      {"dummy", "DUMMY", false},          {"dummy", "x11,dummy", false},    {"offscreen", " offscreen ", false},
      {"x11", nullptr, false},            {"wayland", "wayland", false},    {"x11", "offscreen", false},
  };
  // A null request can't be streamed as a C string, so the message substitutes text.
  for (const Case& c : cases)
    EXPECT_EQ(fellBackToNoDisplay(c.chosen, c.requested), c.refused)
        << c.chosen << " for " << (c.requested ? c.requested : "(unset)");
}
