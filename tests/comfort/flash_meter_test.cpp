// The flash meter on pictures made for it: it must see what the three-flashes rule forbids, and only that.
#include <gtest/gtest.h>

#include <functional>

#include "engine/draw_list.h"
#include "tests/comfort/flash_meter.h"

namespace {

using comforttest::FlashMeter;

// A plain rectangle of white light at `alpha` (no picture: the meter takes it as white, tinted).
eng::DrawCommand light(eng::PixelRect dest, float alpha = 1) {
  eng::DrawCommand c;
  c.dest = dest;
  c.source = {0, 0, 1, 1};
  c.color = {1, 1, 1, alpha};
  return c;
}

// Two seconds of frames over a black 480 x 800 window; `draw` adds the frame's rectangles.
FlashMeter measure(const std::function<void(int frame, eng::DrawList&)>& draw) {
  FlashMeter meter;
  eng::DrawList list;
  list.screen = {480, 800};
  list.background = eng::Color::black();
  for (int frame = 0; frame < 120; ++frame) {
    list.commands.clear();
    draw(frame, list);
    meter.add(list);
  }
  return meter;
}

// Shown for `on` frames, hidden for as many: 30 / on flashes a second.
bool blinking(int frame, int on) { return frame / on % 2 == 0; }

const eng::PixelRect kWindow{0, 0, 480, 800};

TEST(FlashMeter, AWindowBlinkingFiveTimesASecondBreaksTheRule) {
  FlashMeter meter = measure([](int frame, eng::DrawList& list) {
    if (blinking(frame, 6)) list.commands.push_back(light(kWindow));
  });
  EXPECT_GT(meter.worstFieldTransitionsPerSecond(), 2 * FlashMeter::kMaxFlashesPerSecond);
  EXPECT_GE(meter.worstLayerSwingsPerSecond(), 9);
  EXPECT_EQ(meter.animatedLayers(), 0) << "shown and hidden, never at another alpha";
}

TEST(FlashMeter, TwoFlashesASecondKeepWithinIt) {
  FlashMeter meter = measure([](int frame, eng::DrawList& list) {
    if (blinking(frame, 15)) list.commands.push_back(light(kWindow));
  });
  EXPECT_GT(meter.worstFieldTransitionsPerSecond(), 0);
  EXPECT_LE(meter.worstFieldTransitionsPerSecond(), 2 * FlashMeter::kMaxFlashesPerSecond);
}

TEST(FlashMeter, AFlashOnAQuarterOfTheEyesFieldCountsASmallOneDoesNot) {
  struct Case {
    float side;
    bool counts;
  };
  for (Case c : {Case{160, true}, Case{40, false}}) {
    FlashMeter meter = measure([&](int frame, eng::DrawList& list) {
      if (blinking(frame, 6)) list.commands.push_back(light({200, 300, c.side, c.side}));
    });
    EXPECT_EQ(meter.worstFieldTransitionsPerSecond() > 2 * FlashMeter::kMaxFlashesPerSecond, c.counts) << c.side;
    EXPECT_EQ(meter.worstLayerSwingsPerSecond(), 0) << "not a full-window layer";
  }
}

TEST(FlashMeter, AFallingJewelIsNoFlash) {
  FlashMeter meter = measure([](int frame, eng::DrawList& list) {
    list.commands.push_back(light({210, float(frame) * 12 - 60, 60, 60}));
  });
  EXPECT_LE(meter.worstFieldTransitionsPerSecond(), 2);
}

TEST(FlashMeter, AFadingFullWindowLayerIsAnimated) {
  FlashMeter meter = measure([](int frame, eng::DrawList& list) {
    list.commands.push_back(light(kWindow, 0.3f + 0.004f * float(frame)));
  });
  EXPECT_EQ(meter.animatedLayers(), 1);
  EXPECT_LE(meter.worstLayerSwingsPerSecond(), 1) << "one slow rise";
}

// A panel's card popping in about its centre and, half a second later, shrinking away: it passes half the
// window once each way, one layer that comes and goes.
TEST(FlashMeter, APanelGrowingAboutItsCentreIsOneLayer) {
  auto card = [](float scale) {
    eng::Vec2 size{440 * scale, 720 * scale};
    return light({240 - size.x / 2, 400 - size.y / 2, size.x, size.y});
  };
  FlashMeter meter = measure([&](int frame, eng::DrawList& list) {
    if (frame < 10) list.commands.push_back(card(0.4f + 0.06f * float(frame)));
    else if (frame < 30) list.commands.push_back(card(1));
    else if (frame < 40) list.commands.push_back(card(1 - 0.06f * float(frame - 30)));
  });
  EXPECT_EQ(meter.layerSwings(0), 2) << "in once, out once";
  EXPECT_EQ(meter.worstLayerSwingsPerSecond(), 2);
  EXPECT_EQ(meter.animatedLayers(), 0);
}

TEST(FlashMeter, PaintsPicturesOverTheBackground) {
  FlashMeter meter = measure([](int, eng::DrawList& list) {
    list.commands.push_back(light({0, 0, 240, 800}));
    list.commands.push_back(light({0, 0, 120, 800}, 0.f));
  });
  EXPECT_NEAR(meter.meanLuminance({0, 0, 240, 800}), 1.f, 1e-4f);
  EXPECT_NEAR(meter.meanLuminance({240, 0, 240, 800}), 0.f, 1e-4f);
  EXPECT_NEAR(meter.meanLuminance(kWindow), 0.5f, 1e-4f);
}

// Each field's mean is the mean of its own cells, wherever it lies and whatever lies above and left of it.
TEST(FlashMeter, AFieldsMeanIsThatOfItsCells) {
  FlashMeter meter = measure([](int, eng::DrawList& list) {
    list.commands.push_back(light({0, 0, 130, 210}));
    list.commands.push_back(light({90, 330, 300, 140}, 0.6f));
    list.commands.push_back(light({250, 560, 230, 240}, 0.3f));
  });
  constexpr int kSide = FlashMeter::kFieldCells * FlashMeter::kCell;
  for (int row : {0, 10, 30, 60})
    for (int column : {0, 10, 20}) {
      eng::PixelRect field{float(column * FlashMeter::kCell), float(row * FlashMeter::kCell), kSide, kSide};
      EXPECT_NEAR(meter.fieldMean(column, row), meter.meanLuminance(field), 1e-4f) << column << ", " << row;
    }
}

}  // namespace
