/*
 * Scores how strongly a run of frames flashes by keeping swing counters that live across calls to
 * add. Each call repaints the colour grid from the draw list, turns it into luminance and running
 * sums, and feeds the mean of each overlapping field to its own counter. A second path reads the
 * draw commands directly and follows the alpha of large pictures, so it also notices those hidden
 * under others. Painting has to come before the field step, which reads the grid. The luminance
 * queries answer from whatever the last frame left behind.
 */
#include "tests/comfort/flash_meter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/image.h"
#include "engine/sprite.h"

namespace comforttest {
namespace {

constexpr float kLuminanceSwing = 0.1f;
constexpr float kDarkBelow = 0.8f;
constexpr float kFieldShare = 0.25f;  // of a field, flashing together
constexpr float kAlphaSwing = 0.1f;
constexpr float kFullWindowShare = 0.5f;

// Undoes the sRGB curve, because the luminance weights hold for linear light and not for encoded
// values.
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Relative luminance from sRGB 0..1, through a table: the meter runs for every cell of every frame.
class LuminanceTable {
 public:
  static constexpr int kSteps = 4096;
  LuminanceTable() {
    // One entry more than kSteps, so that full intensity has a slot of its own at index 4096.
    for (int k = 0; k <= kSteps; ++k) linear_[size_t(k)] = linear(float(k) / kSteps);
  }
  float operator()(float r, float g, float b) const {
    return 0.2126f * linear_[index(r)] + 0.7152f * linear_[index(g)] + 0.0722f * linear_[index(b)];
  }

 private:
  // Rounds to the nearest step and clamps values outside 0..1 to the ends: 0.5 gives int(2048.5),
  // entry 2048.
  static size_t index(float c) { return size_t(c <= 0 ? 0 : c >= 1 ? kSteps : int(c * kSteps + 0.5f)); }
  std::array<float, kSteps + 1> linear_{};
};

// A picture's pixels as the meter reads them; a plain rectangle (no picture) is white, tinted by its
// command's colour.
struct Pixels {
  const uint32_t* data = nullptr;
  int width = 0, height = 0;
  explicit Pixels(const eng::Image* image) {
    // Borrows the image's pixels, so the image must outlive this object. A null or empty image
    // leaves data null, which at() answers with opaque white.
    if (image && !image->empty()) data = image->pixels.data(), width = image->width, height = image->height;
  }
  uint32_t at(float x, float y) const {
    if (!data) return 0xFFFFFFFFu;
    int px = int(x), py = int(y);
    // A sample on the far edge lands one past the picture: u = 1 across a 64-pixel-wide source
    // gives 64, pulled back to 63.
    px = px < 0 ? 0 : px >= width ? width - 1 : px;
    py = py < 0 ? 0 : py >= height ? height - 1 : py;
    return data[size_t(py) * size_t(width) + size_t(px)];
  }
};

constexpr float channel(uint32_t p, int shift) { return float((p >> shift) & 0xFF) * (1.f / 255.f); }

// Takes the box as it stands, without the command's rotation or clip. A 440 x 720 card centred in
// a 480 x 800 window covers 0.825 of it.
float visibleShare(const eng::PixelRect& dest, eng::Vec2 screen) {
  float w = std::min(dest.x + dest.w, screen.x) - std::max(dest.x, 0.f);
  float h = std::min(dest.y + dest.h, screen.y) - std::max(dest.y, 0.f);
  return w > 0 && h > 0 ? w * h / (screen.x * screen.y) : 0.f;
}

// The cells whose centres a command may cover: its box, turned, then clipped.
struct CellSpan {
  int i0, i1, j0, j1;
};

CellSpan cellsUnder(const eng::DrawCommand& c, int columns, int rows, int cell) {
  float cx = c.dest.x + c.dest.w / 2, cy = c.dest.y + c.dest.h / 2;
  float rx = c.dest.w / 2, ry = c.dest.h / 2;
  // Half the diagonal reaches the corners at any angle. The span may then hold cells outside the
  // turned picture, which paint rejects by their u and v.
  if (c.rotation != 0) rx = ry = std::hypot(c.dest.w, c.dest.h) / 2;
  float x0 = cx - rx, x1 = cx + rx, y0 = cy - ry, y1 = cy + ry;
  if (c.clipped) {
    x0 = std::max(x0, c.clip.x), x1 = std::min(x1, c.clip.x + c.clip.w);
    y0 = std::max(y0, c.clip.y), y1 = std::min(y1, c.clip.y + c.clip.h);
  }
  // Cell i has its centre at (i + 0.5) * cell, hence the half. With 8-pixel cells a box from 0 to
  // 130 gives cells 0 to 15: centre 124 is inside, 132 is not.
  auto first = [cell](float v) { return int(std::ceil(v / float(cell) - 0.5f)); };
  auto last = [cell](float v) { return int(std::floor(v / float(cell) - 0.5f)); };
  return {std::max(0, first(x0)), std::min(columns - 1, last(x1)), std::max(0, first(y0)), std::min(rows - 1, last(y1))};
}

}  // namespace

// The first value only sets the base. Until the first swing both extremes are tracked, so it may
// go either way; afterwards only the extreme in the current direction moves, and the next swing is
// measured from it. With a swing of 0.1, the values 0, 0.06, 0.12, 0.3, 0.15 count twice: up at
// 0.12, down at 0.15 from the peak of 0.3.
bool SwingCounter::follow(float value, int frame) {
  if (!started_) {
    started_ = true;
    low_ = high_ = value;
    return false;
  }
  if (direction_ >= 0) high_ = std::max(high_, value);
  if (direction_ <= 0) low_ = std::min(low_, value);
  bool swung = false;
  if (direction_ != 1 && value - low_ >= swing_ && low_ < darkBelow_) {
    direction_ = 1;
    high_ = value;
    swung = true;
  } else if (direction_ != -1 && high_ - value >= swing_ && value < darkBelow_) {
    direction_ = -1;
    low_ = value;
    swung = true;
  }
  if (swung) {
    ++total_;
    frames_.push_back(frame);
  }
  return swung;
}

// Drops old swings for good, so frames must be asked about in rising order. At frame 100 the
// swings of frames 41 to 100 remain.
int SwingCounter::inLastSecond(int frame) {
  while (!frames_.empty() && frames_.front() <= frame - FlashMeter::kWindowFrames) frames_.pop_front();
  return int(frames_.size());
}

void FlashMeter::add(const eng::DrawList& list) {
  paint(list);
  followFields();
  followLayers(list);
  // Last, so that both followers stamp their swings with the same number and the first frame is 0.
  ++frame_;
}

// Pictures over the background in the list's order, each grid cell sampled at its centre.
void FlashMeter::paint(const eng::DrawList& list) {
  columns_ = int(list.screen.x) / kCell;
  rows_ = int(list.screen.y) / kCell;
  size_t n = size_t(columns_) * size_t(rows_);
  r_.assign(n, list.background.r);
  g_.assign(n, list.background.g);
  b_.assign(n, list.background.b);
  float *r = r_.data(), *g = g_.data(), *b = b_.data();
  for (const eng::DrawCommand& c : list.commands) {
    // An empty box would also divide by zero when u and v are worked out below.
    if (c.kind != eng::DrawKind::Image || c.color.a <= 0 || c.dest.w <= 0 || c.dest.h <= 0) continue;
    const Pixels pixels(c.texture ? eng::SpriteRegistry::image(c.texture) : nullptr);
    float cx = c.dest.x + c.dest.w / 2, cy = c.dest.y + c.dest.h / 2;
    float angle = c.rotation * eng::kPi / 180.f, cosA = std::cos(angle), sinA = std::sin(angle);
    CellSpan span = cellsUnder(c, columns_, rows_, kCell);
    for (int j = span.j0; j <= span.j1; ++j) {
      for (int i = span.i0; i <= span.i1; ++i) {
        // Back from the window into the picture: undo the clockwise turn about its centre.
        float dx = (float(i) + 0.5f) * kCell - cx, dy = (float(j) + 0.5f) * kCell - cy;
        float u = (dx * cosA + dy * sinA) / c.dest.w + 0.5f, v = (-dx * sinA + dy * cosA) / c.dest.h + 0.5f;
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        if (c.flipX) u = 1 - u;
        uint32_t p = pixels.at(float(c.source.x) + u * float(c.source.w), float(c.source.y) + v * float(c.source.h));
        float a = channel(p, 24) * c.color.a;
        size_t k = size_t(j) * size_t(columns_) + size_t(i);
        // Blends the encoded sRGB values, in list order: white at alpha 0.6 over black leaves 0.6,
        // and black at 0.5 over that leaves 0.3.
        r[k] += (channel(p, 16) * c.color.r - r[k]) * a;
        g[k] += (channel(p, 8) * c.color.g - g[k]) * a;
        b[k] += (channel(p, 0) * c.color.b - b[k]) * a;
      }
    }
  }
}

// From the table of sums over every top-left block of cells.
float FlashMeter::fieldMean(int column, int row) const {
  const size_t stride = size_t(columns_) + 1;
  auto sum = [&](int i, int j) { return sums_[size_t(j) * stride + size_t(i)]; };
  int i1 = column + kFieldCells, j1 = row + kFieldCells;
  // The block above and left is subtracted twice, so it is added back once. The field must lie
  // wholly inside the grid: with 60 x 100 cells, column at most 20 and row at most 60.
  double total = sum(i1, j1) - sum(column, j1) - sum(i1, row) + sum(column, row);
  return float(total / double(kFieldCells * kFieldCells));
}

void FlashMeter::followFields() {
  static const LuminanceTable luminance;
  luminance_.resize(r_.size());
  const size_t stride = size_t(columns_) + 1;
  // The extra row and column stay zero, so fields touching the top or left edge need no special
  // case.
  sums_.assign(stride * (size_t(rows_) + 1), 0.0);
  for (int j = 0; j < rows_; ++j) {
    double rowSum = 0;
    for (int i = 0; i < columns_; ++i) {
      size_t k = size_t(j) * size_t(columns_) + size_t(i);
      luminance_[k] = luminance(r_[k], g_[k], b_[k]);
      rowSum += luminance_[k];
      sums_[(size_t(j) + 1) * stride + size_t(i) + 1] = sums_[size_t(j) * stride + size_t(i) + 1] + rowSum;
    }
  }
  std::vector<std::pair<int, int>> corners;
  for (int row = 0; row + kFieldCells <= rows_; row += kFieldStep)
    for (int column = 0; column + kFieldCells <= columns_; column += kFieldStep) corners.push_back({column, row});
  // The threshold is 0.025: 400 of a field's 1600 cells brightening by 0.1 raise its mean by that
  // much. A changed number of fields restarts the counters, while worstField_ keeps its peak.
  if (fields_.size() != corners.size()) fields_.assign(corners.size(), SwingCounter(kLuminanceSwing * kFieldShare, kDarkBelow));
  for (size_t f = 0; f < corners.size(); ++f) {
    fields_[f].follow(fieldMean(corners[f].first, corners[f].second), frame_);
    worstField_ = std::max(worstField_, fields_[f].inLastSecond(frame_));
  }
}

// Every full-window picture seen so far is followed every frame: one that is gone counts as alpha 0. One
// that comes after the first frame was not there before it.
void FlashMeter::followLayers(const eng::DrawList& list) {
  std::set<std::pair<uint32_t, int64_t>> seen;
  auto follow = [&](const std::pair<uint32_t, int64_t>& key, float alpha) {
    // An alpha within 0..1 stays below the limit of 2, so the dark-side condition doesn't hold
    // back any swing here.
    auto [it, added] = layers_.try_emplace(key, Layer{SwingCounter(kAlphaSwing, 2.f)});
    Layer& layer = it->second;
    // The zero becomes the counter's base, so a layer arriving at alpha 1 counts as a swing at
    // once.
    if (added && frame_ > 0) layer.swings.follow(0, frame_);
    layer.swings.follow(alpha, frame_);
    if (alpha > 0) {
      // Later alphas are compared with the first one shown. Hidden frames skip this, so blinking
      // between 0 and one alpha doesn't mark the layer animated.
      if (layer.alpha < 0) layer.alpha = alpha;
      if (std::abs(alpha - layer.alpha) > 0.01f) layer.animated = true;
    }
    worstLayerSecond_ = std::max(worstLayerSecond_, layer.swings.inLastSecond(frame_));
  };
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind != eng::DrawKind::Image || visibleShare(c.dest, list.screen) < kFullWindowShare) continue;
    // By its centre: a panel growing in or shrinking away about its centre stays one layer.
    auto key = std::make_pair(c.texture, int64_t(c.dest.x + c.dest.w / 2) * 100003 + int64_t(c.dest.y + c.dest.h / 2));
    // Only the first command with a given key counts in a frame; a second one's alpha would
    // otherwise look like a swing within that frame.
    if (seen.insert(key).second) follow(key, c.color.a);
  }
  // Includes layers still drawn but now under half the window. Their keys already exist, so follow
  // inserts nothing into the map being walked.
  for (auto& [key, layer] : layers_)
    if (!seen.count(key)) follow(key, 0);
}

// Adds up the layers that share the picture at different centres; a picture not followed gives 0.
int FlashMeter::layerSwings(uint32_t texture) const {
  int swings = 0;
  for (const auto& [key, layer] : layers_)
    if (key.first == texture) swings += layer.swings.total();
  return swings;
}

int FlashMeter::animatedLayers() const {
  return int(std::count_if(layers_.begin(), layers_.end(), [](const auto& entry) { return entry.second.animated; }));
}

// A cell belongs to the rectangle if its centre does; with no such cell, or before the first
// frame, the result is 0.
float FlashMeter::meanLuminance(const eng::PixelRect& rect) const {
  float sum = 0;
  int n = 0;
  for (int j = 0; j < rows_; ++j)
    for (int i = 0; i < columns_; ++i)
      if (rect.contains({(float(i) + 0.5f) * kCell, (float(j) + 0.5f) * kCell})) {
        sum += luminance_[size_t(j) * size_t(columns_) + size_t(i)];
        ++n;
      }
  return n ? sum / float(n) : 0.f;
}

}  // namespace comforttest
