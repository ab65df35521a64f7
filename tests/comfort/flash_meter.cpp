#include "tests/comfort/flash_meter.h"

#include <algorithm>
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

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float relativeLuminance(float r, float g, float b) {
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

struct Texel {
  float r = 1, g = 1, b = 1, a = 1;
};

// A plain rectangle (no picture) is white, tinted by its command's colour.
Texel texel(const eng::Image* image, float x, float y) {
  if (!image || image->empty()) return {};
  int px = std::clamp(int(x), 0, image->width - 1), py = std::clamp(int(y), 0, image->height - 1);
  uint32_t p = image->at(px, py);
  return {float((p >> 16) & 0xFF) / 255.f, float((p >> 8) & 0xFF) / 255.f, float(p & 0xFF) / 255.f,
          float(p >> 24) / 255.f};
}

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
  if (c.rotation != 0) rx = ry = std::hypot(c.dest.w, c.dest.h) / 2;
  float x0 = cx - rx, x1 = cx + rx, y0 = cy - ry, y1 = cy + ry;
  if (c.clipped) {
    x0 = std::max(x0, c.clip.x), x1 = std::min(x1, c.clip.x + c.clip.w);
    y0 = std::max(y0, c.clip.y), y1 = std::min(y1, c.clip.y + c.clip.h);
  }
  auto first = [cell](float v) { return int(std::ceil(v / float(cell) - 0.5f)); };
  auto last = [cell](float v) { return int(std::floor(v / float(cell) - 0.5f)); };
  return {std::max(0, first(x0)), std::min(columns - 1, last(x1)), std::max(0, first(y0)), std::min(rows - 1, last(y1))};
}

}  // namespace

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

int SwingCounter::inLastSecond(int frame) {
  while (!frames_.empty() && frames_.front() <= frame - FlashMeter::kWindowFrames) frames_.pop_front();
  return int(frames_.size());
}

void FlashMeter::add(const eng::DrawList& list) {
  paint(list);
  followFields();
  followLayers(list);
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
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind != eng::DrawKind::Image || c.color.a <= 0 || c.dest.w <= 0 || c.dest.h <= 0) continue;
    const eng::Image* image = c.texture ? eng::SpriteRegistry::image(c.texture) : nullptr;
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
        Texel t = texel(image, float(c.source.x) + u * float(c.source.w), float(c.source.y) + v * float(c.source.h));
        float a = t.a * c.color.a;
        size_t k = size_t(j) * size_t(columns_) + size_t(i);
        r_[k] += (t.r * c.color.r - r_[k]) * a;
        g_[k] += (t.g * c.color.g - g_[k]) * a;
        b_[k] += (t.b * c.color.b - b_[k]) * a;
      }
    }
  }
}

float FlashMeter::fieldMean(int column, int row) const {
  float sum = 0;
  for (int j = row; j < row + kFieldCells; ++j)
    for (int i = column; i < column + kFieldCells; ++i) sum += luminance_[size_t(j) * size_t(columns_) + size_t(i)];
  return sum / float(kFieldCells * kFieldCells);
}

void FlashMeter::followFields() {
  luminance_.resize(r_.size());
  for (size_t k = 0; k < r_.size(); ++k) luminance_[k] = relativeLuminance(r_[k], g_[k], b_[k]);
  std::vector<std::pair<int, int>> corners;
  for (int row = 0; row + kFieldCells <= rows_; row += kFieldStep)
    for (int column = 0; column + kFieldCells <= columns_; column += kFieldStep) corners.push_back({column, row});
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
    auto [it, added] = layers_.try_emplace(key, Layer{SwingCounter(kAlphaSwing, 2.f)});
    Layer& layer = it->second;
    if (added && frame_ > 0) layer.swings.follow(0, frame_);
    layer.swings.follow(alpha, frame_);
    if (alpha > 0) {
      if (layer.alpha < 0) layer.alpha = alpha;
      if (std::abs(alpha - layer.alpha) > 0.01f) layer.animated = true;
    }
    worstLayerSecond_ = std::max(worstLayerSecond_, layer.swings.inLastSecond(frame_));
  };
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind != eng::DrawKind::Image || visibleShare(c.dest, list.screen) < kFullWindowShare) continue;
    // By its centre: a panel growing in or shrinking away about its centre stays one layer.
    auto key = std::make_pair(c.texture, int64_t(c.dest.x + c.dest.w / 2) * 100003 + int64_t(c.dest.y + c.dest.h / 2));
    if (seen.insert(key).second) follow(key, c.color.a);
  }
  for (auto& [key, layer] : layers_)
    if (!seen.count(key)) follow(key, 0);
}

int FlashMeter::layerSwings(uint32_t texture) const {
  int swings = 0;
  for (const auto& [key, layer] : layers_)
    if (key.first == texture) swings += layer.swings.total();
  return swings;
}

int FlashMeter::animatedLayers() const {
  return int(std::count_if(layers_.begin(), layers_.end(), [](const auto& entry) { return entry.second.animated; }));
}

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
