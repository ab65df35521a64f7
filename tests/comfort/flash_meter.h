#pragma once
// What a player sensitive to flashing light sees, frame by frame: each frame's draw list painted into a
// coarse grid of the window (pictures, tints and alpha; texts left out) and its relative luminance followed
// as the three-flashes rule counts it. A flash is a pair of opposing swings of at least 0.1 in relative
// luminance (the darker side below 0.8) over at least a quarter of the eye's central ten degrees, which on
// a phone at arm's length, or this window on a desktop screen, is about a 320-pixel square. So the window
// is read as overlapping fields of that size, and a field's mean luminance swinging by a quarter of 0.1 is
// one transition. Jewels sliding and falling move light about a field rather than flash it.
//
// The meter also follows every full-window layer (a picture covering at least half the window, seen or
// hidden under others): how often its alpha swung by 0.1 or more, and whether it was ever animated (shown
// at more than one alpha) rather than only shown and hidden.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_list.h"

namespace comforttest {

// Counts the swings of one signal: a move of at least `swing` against the last one's direction. The rising
// side must start below `darkBelow` and the falling side end below it.
class SwingCounter {
 public:
  SwingCounter(float swing, float darkBelow) : swing_(swing), darkBelow_(darkBelow) {}
  // True when this frame's value makes a swing.
  bool follow(float value, int frame);
  int total() const { return total_; }
  int inLastSecond(int frame);  // of 60 frames, up to this one

 private:
  float swing_, darkBelow_;
  float low_ = 0, high_ = 0;
  int direction_ = 0;  // +1 rising, -1 falling, 0 not yet moved
  bool started_ = false;
  int total_ = 0;
  std::deque<int> frames_;  // of the swings of the last second
};

class FlashMeter {
 public:
  static constexpr int kCell = 8;           // window pixels per grid cell
  static constexpr int kFieldCells = 40;    // a field's side, in cells
  static constexpr int kFieldStep = 10;     // fields start every this many cells
  static constexpr int kWindowFrames = 60;  // one second of 1/60 s frames
  static constexpr int kMaxFlashesPerSecond = 3;

  // Adds one frame.
  void add(const eng::DrawList& list);

  int frames() const { return frame_; }
  // The most transitions one field made within one second: more than twice kMaxFlashesPerSecond breaks the
  // rule.
  int worstFieldTransitionsPerSecond() const { return worstField_; }
  // The most alpha swings one full-window layer made within one second, and in all.
  int worstLayerSwingsPerSecond() const { return worstLayerSecond_; }
  int layerSwings(uint32_t texture) const;
  int animatedLayers() const;
  // The mean relative luminance of the window's cells inside `rect` (window pixels), last frame.
  float meanLuminance(const eng::PixelRect& rect) const;
  // The same over the field whose top-left cell is (column, row), as the rule reads it.
  float fieldMean(int column, int row) const;

 private:
  struct Layer {
    SwingCounter swings;
    float alpha = -1;  // the alpha it is shown at; -1 not yet shown
    bool animated = false;
  };

  void paint(const eng::DrawList& list);
  void followFields();
  void followLayers(const eng::DrawList& list);

  int columns_ = 0, rows_ = 0;
  std::vector<float> r_, g_, b_;  // the painted frame, sRGB 0..1
  std::vector<float> luminance_;
  std::vector<double> sums_;  // of luminance_ over cells [0, i) x [0, j), (columns_ + 1) to a row
  std::vector<SwingCounter> fields_;
  std::map<std::pair<uint32_t, int64_t>, Layer> layers_;  // by picture and centre
  int frame_ = 0;
  int worstField_ = 0;
  int worstLayerSecond_ = 0;
};

}  // namespace comforttest
