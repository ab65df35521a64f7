/*
 * Rounds a draw list to integers, compares them with the previous frame's, and on a difference
 * works out which window rectangles need redrawing. compare() drives it: quantize() fills next_,
 * and changedAreas() reads next_, last_ and lastList_ together. Only then is lastList_ replaced
 * and last_ swapped with next_; doing either sooner would compare the new frame with itself. The
 * boxes come from commandBounds() and are then joined until few are left and none overlap.
 */
#include "engine/frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Rectangles that do not meet give a width or height of 0, never a negative one: spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and so w = 0.
PixelRect overlap(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

// To the nearest whole number (halves up); NaN and absurd values (far off screen) to 0 or the limits.
int32_t roundWhole(float v) {
  float t = v + 0.5f;
  // Written as a negated range test so that NaN lands here too, and before the cast, because
  // converting a float that int32_t cannot hold is undefined.
  if (!(t > -1e9f && t < 1e9f)) return t > 0 ? 1000000000 : (t < 0 ? -1000000000 : 0);
  auto i = int32_t(t);
  // The cast cuts towards zero, so negatives need one step down: -2.7 gives t = -2.2, cut to -2,
  // then -3. For -2.5, t is exactly -2 and stays.
  return i - (t < float(i) ? 1 : 0);
}

PixelRect snapped(const PixelRect& r) {
  // The size comes from the rounded edges, so neighbours that share an edge still share it
  // afterwards. With x = 0.4 and w = 10.2 the edges become 0 and 11, a width of 11 rather than 10.
  auto x0 = float(roundWhole(r.x)), y0 = float(roundWhole(r.y));
  return {x0, y0, float(roundWhole(r.x + r.w)) - x0, float(roundWhole(r.y + r.h)) - y0};
}

float snappedAngle(float degrees) { return float(roundWhole(degrees * 4)) / 4.f; }

namespace {

struct Packer {
  std::vector<int32_t>& w;
  void add(int32_t v) { w.push_back(v); }
  void px(float v) { w.push_back(roundWhole(v)); }
  // Edges rounded on their own, so a box that slides by a fraction of a pixel stays the same.
  void rect(const PixelRect& r) {
    px(r.x);
    px(r.y);
    px(r.x + r.w);
    px(r.y + r.h);
  }
  void color(Color c) {
    // Clamping first keeps each channel within 0..255, so none spills into its neighbour's bits;
    // 0.5 becomes 127.5 and rounds to 128.
    auto b = [](float v) { return uint32_t(roundWhole(clamp01(v) * 255.f)); };
    add(int32_t(b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a)));
  }
  void text(const std::string& s) {
    // The length goes first because the last word is padded with zeros: without it, a text ending
    // in zero bytes could equal a shorter one. Five bytes take three words: the length, four
    // bytes, then one byte and padding.
    add(int32_t(s.size()));
    for (size_t i = 0; i < s.size(); i += 4) {
      uint32_t word = 0;
      std::memcpy(&word, s.data() + i, std::min<size_t>(4, s.size() - i));
      add(int32_t(word));
    }
  }
};

}  // namespace

void quantize(const DrawList& list, QuantizedFrame& out) {
  // clear() keeps the capacity, so a frame of similar size reuses the buffers of an earlier one.
  out.words.clear();
  out.starts.clear();
  out.words.reserve(8 + list.commands.size() * 20 + list.vertices.size() * 4);
  Packer p{out.words};
  p.px(list.screen.x);
  p.px(list.screen.y);
  p.color(list.background);
  for (const DrawCommand& c : list.commands) {
    out.starts.push_back(uint32_t(out.words.size()));
    // The clip flag is part of this word, so turning clipping on or off counts as a change, while
    // the clip box of an unclipped command is left out and cannot cause one.
    p.add(int32_t(c.kind) | int32_t(c.flipX) << 8 | int32_t(c.clipped) << 9);
    p.add(int32_t(c.texture));
    p.add(int32_t(c.version));
    p.rect(c.dest);
    p.add(roundWhole(c.rotation * 4));
    p.color(c.color);
    if (c.clipped) p.rect(c.clip);
    if (c.kind == DrawKind::Image) p.rect(c.source);
    if (c.kind == DrawKind::Text) {
      const TextRun& t = list.text(c);
      p.add(int32_t(t.bold) | int32_t(t.align) << 1);
      p.px(t.fontSize);
      p.color(t.outline);
      p.text(t.text);
    }
    if (c.kind == DrawKind::Mesh) {
      p.add(int32_t(c.vertexCount));
      for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const DrawVertex& v = list.vertices[c.firstVertex + i];
        p.px(v.x);
        p.px(v.y);
        // Texture coordinates are fractions, which whole rounding would flatten to 0 or 1; in
        // steps of 1/4096, 0.25 is kept as 1024.
        p.add(roundWhole(v.u * 4096));
        p.add(roundWhole(v.v * 4096));
      }
    }
  }
}

PixelRect commandBounds(const DrawList& list, const DrawCommand& c) {
  constexpr float kPad = 2;  // linear filtering reaches a pixel beyond the edge
  // The order below matters: the plain box, then room for rotation, then padding, and the clip
  // last so that neither can reach outside it.
  PixelRect whole{0, 0, list.screen.x, list.screen.y};
  PixelRect b = c.dest;
  if (c.kind == DrawKind::Mesh && c.vertexCount > 0) {
    const DrawVertex* v = &list.vertices[c.firstVertex];
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (uint32_t i = 1; i < c.vertexCount; ++i) {
      x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
      y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    b = {x0, y0, x1 - x0, y1 - y0};
  } else if (c.kind == DrawKind::Text) {
    float px = list.text(c).fontSize;
    if (c.dest.w <= 0) {  // no box: its width is only known once rendered, so take the whole row
      if (c.rotation != 0) return whole;
      b = {0, c.dest.y - px, list.screen.x, c.dest.h + 2 * px};
    } else {
      b = {c.dest.x - px, c.dest.y - px, c.dest.w + 2 * px, c.dest.h + 2 * px};
    }
  }
  if (c.rotation != 0 && c.kind != DrawKind::Mesh) {
    // The half diagonal is the radius of a circle round the centre that holds the box at every
    // angle: 30 by 40 gives r = 25 and a 50 by 50 square. A mesh is left out, its box being taken
    // from its vertices.
    float r = 0.5f * std::sqrt(b.w * b.w + b.h * b.h);
    b = {b.x + b.w / 2 - r, b.y + b.h / 2 - r, 2 * r, 2 * r};
  }
  b = {b.x - kPad, b.y - kPad, b.w + 2 * kPad, b.h + 2 * kPad};
  return c.clipped ? overlap(b, c.clip) : b;
}

bool FrameChangeDetector::changed(const DrawList& list) { return compare(list, nullptr); }

bool FrameChangeDetector::changed(const DrawList& list, std::vector<PixelRect>& areas) {
  return compare(list, &areas);
}

bool FrameChangeDetector::compare(const DrawList& list, std::vector<PixelRect>* areas) {
  quantize(list, next_);
  // After invalidate() the frame counts as different even if its words are equal.
  bool differs = !valid_ || next_ != last_;
  if (areas && differs) {
    // Areas need both the old words and the old list. After invalidate(), or when the last call
    // was the form without areas, the whole window is given instead. An equal frame leaves `areas`
    // as it was passed.
    if (valid_ && haveList_)
      changedAreas(list, *areas);
    else
      *areas = {{0, 0, list.screen.x, list.screen.y}};
    lastList_ = list;
  }
  // True only while lastList_ matches last_. The form without areas advances last_ alone and so
  // clears it; an equal frame cannot set it, since no list was stored.
  haveList_ = areas != nullptr && (haveList_ || differs);
  std::swap(last_, next_);
  valid_ = true;
  return differs;
}

namespace {

PixelRect join(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must not count, or its corner would stretch the result towards it.
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool sameBlock(const QuantizedFrame& a, size_t i, const QuantizedFrame& b, size_t j) {
  // A block ends where the next one starts, and the last one at the end of the words.
  size_t aEnd = i + 1 < a.starts.size() ? a.starts[i + 1] : a.words.size();
  size_t bEnd = j + 1 < b.starts.size() ? b.starts[j + 1] : b.words.size();
  return aEnd - a.starts[i] == bEnd - b.starts[j] &&
         std::equal(a.words.begin() + long(a.starts[i]), a.words.begin() + long(aEnd), b.words.begin() + long(b.starts[j]));
}

}  // namespace

namespace {

float areaOf(const PixelRect& r) { return r.w * r.h; }

// Near enough to draw as one (and never overlapping, so nothing is drawn twice).
bool touching(const PixelRect& a, const PixelRect& b) {
  constexpr float kGap = 8;
  return a.x <= b.x + b.w + kGap && b.x <= a.x + a.w + kGap && a.y <= b.y + b.h + kGap && b.y <= a.y + a.h + kGap;
}

void mergeTouching(std::vector<PixelRect>& rects) {
  for (bool merged = true; merged;) {
    // The search restarts after each join, because the grown rectangle may now reach one that was
    // passed over before. It ends because each join removes a rectangle.
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (touching(rects[i], rects[j])) {
          rects[i] = join(rects[i], rects[j]);
          rects.erase(rects.begin() + long(j));
          merged = true;
          break;
        }
  }
}

// Down to `most` rectangles, each time joining the pair that adds the least area.
void mergeDownTo(std::vector<PixelRect>& rects, size_t most) {
  while (rects.size() > most) {
    size_t bi = 0, bj = 1;
    float best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        // The cost is the extra area drawn: two 10 by 10 squares with a gap of 20 between them
        // join to 40 by 10, so 400 - 200 = 200.
        float cost = areaOf(join(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
        if (best < 0 || cost < best) best = cost, bi = i, bj = j;
      }
    rects[bi] = join(rects[bi], rects[bj]);
    rects.erase(rects.begin() + long(bj));
    mergeTouching(rects);  // the joined one may now overlap others
  }
}

}  // namespace

// `next_` holds the new frame, `last_` and `lastList_` the one on the window.
void FrameChangeDetector::changedAreas(const DrawList& list, std::vector<PixelRect>& areas) const {
  PixelRect whole{0, 0, list.screen.x, list.screen.y};
  areas.clear();
  // The words before the first command are the screen size and background; without commands they
  // are all the words there are.
  size_t header = next_.starts.empty() ? next_.words.size() : next_.starts[0];
  size_t lastHeader = last_.starts.empty() ? last_.words.size() : last_.starts[0];
  if (header != lastHeader || !std::equal(next_.words.begin(), next_.words.begin() + long(header), last_.words.begin())) {
    areas.push_back(whole);  // another window size or background
    return;
  }
  // Into the first area it touches, else a new one; the list stays short however much changed.
  auto add = [&](const PixelRect& r) {
    // What lies off the window is dropped, so a change wholly out of sight can leave `areas` empty
    // although the frame differs.
    PixelRect on = overlap(r, whole);
    if (on.w <= 0 || on.h <= 0) return;
    for (PixelRect& a : areas)
      if (touching(a, on)) {
        a = join(a, on);
        return;
      }
    areas.push_back(on);
    if (areas.size() > 4 * kMaxAreas) mergeDownTo(areas, kMaxAreas);
  };
  // Commands are paired by position, so one inserted at the front makes those after it differ as
  // well; that costs area but misses nothing.
  size_t before = lastList_.commands.size(), after = list.commands.size();
  for (size_t i = 0; i < std::max(before, after); ++i) {
    if (i < before && i < after && sameBlock(last_, i, next_, i)) continue;
    // The old place needs redrawing as well as the new one, or a moved or removed item would stay
    // on the picture.
    if (i < before) add(commandBounds(lastList_, lastList_.commands[i]));
    if (i < after) add(commandBounds(list, list.commands[i]));
  }
  // Growing an area in `add` may have brought it up against another, so they are joined again
  // before the count is cut and the areas summed.
  mergeTouching(areas);
  mergeDownTo(areas, kMaxAreas);
  float total = 0;
  for (const PixelRect& r : areas) total += areaOf(r);
  // Past half the window, one full redraw is as cheap and simpler.
  if (total > 0.5f * areaOf(whole)) areas = {whole};
}

}  // namespace eng
