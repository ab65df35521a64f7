#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/frames.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace eng {
namespace {

// A linear map from a y-up plane (world or design units) onto the window: screen = origin + (x, -y) * k.
struct ScreenMap {
  Vec2 origin;
  float k = 1;
  Vec2 apply(Vec2 p) const { return {origin.x + p.x * k, origin.y - p.y * k}; }
};

ScreenMap cameraMap(const Camera& camera, Vec2 screen) {
  Vec3 c = camera.object().position();
  float ppu = camera.pixelsPerUnit();
  return {{screen.x / 2 - c.x * ppu, screen.y / 2 + c.y * ppu}, ppu};
}

ScreenMap canvasMap(const CanvasFit& fit) {
  return {{fit.offset.x + kDesignWidth / 2 * fit.scale, fit.offset.y + kDesignHeight / 2 * fit.scale}, fit.scale};
}

// A box of `size` centred on `centre` in the frame's space, as the window sees it.
struct Placement {
  PixelRect dest;
  float rotation = 0;  // clockwise on the window
  bool flip = false;
};

Placement place(const Affine& m, Vec2 centre, Vec2 size, const ScreenMap& map) {
  float det = m.a * m.d - m.b * m.c;
  bool flip = det < 0;
  float sx, sy, angle;
  if (m.b == 0 && m.c == 0) {  // not turned (or half a turn): no square roots, no arc tangent
    sx = std::abs(m.a);
    sy = std::abs(m.d);
    angle = m.d < 0 ? 180.f : 0.f;
  } else {
    sx = std::sqrt(m.a * m.a + m.b * m.b);
    sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A mirrored frame is drawn flipped and turned by its y axis's angle.
    angle = flip ? rad2deg(std::atan2(-m.c, m.d)) : rad2deg(std::atan2(m.b, m.a));
  }
  Vec2 s = map.apply({m.a * centre.x + m.c * centre.y + m.tx, m.b * centre.x + m.d * centre.y + m.ty});
  float w = size.x * sx * map.k, h = size.y * sy * map.k;
  return {{s.x - w / 2, s.y - h / 2, w, h}, angle == 0 ? 0.f : -angle, flip};
}

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Whether the box surely misses the view (a turned box is tested by the circle around it).
bool outside(const Placement& p, const PixelRect& view) {
  float cx = p.dest.x + p.dest.w / 2, cy = p.dest.y + p.dest.h / 2;
  float rx = p.dest.w / 2, ry = p.dest.h / 2;
  if (p.rotation != 0) rx = ry = std::sqrt(rx * rx + ry * ry);
  return cx + rx <= view.x || cx - rx >= view.x + view.w || cy + ry <= view.y || cy - ry >= view.y + view.h;
}

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

TextAlign toAlign(UiText::Align a) {
  switch (a) {
    case UiText::Align::Left: return TextAlign::Left;
    case UiText::Align::Right: return TextAlign::Right;
    case UiText::Align::Center: break;
  }
  return TextAlign::Center;
}

// ---- the world ----

struct SortKey {
  float z;
  int sortingOrder;
  uint64_t created;
  uint32_t index;    // in the world's renderer list
  uint32_t command;  // the first command it made
  uint32_t count;    // and how many (a wrapped picture is drawn in pieces)
};

bool drawnBefore(const SortKey& a, const SortKey& b) {
  if (a.z != b.z) return a.z > b.z;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.created != b.created) return a.created < b.created;
  return a.index < b.index;
}

bool worthDrawing(const WorldRenderer& r) {
  if (r.drawsText()) return !static_cast<const TextMesh&>(r).text.empty();
  const auto& sr = static_cast<const SpriteRenderer&>(r);
  return sr.sprite && sr.color.a > 0;
}

class Builder {
 public:
  explicit Builder(DrawList& out) : out_(out) {}

  bool sprite(const SpriteRenderer& sr, const Affine& frame, const ScreenMap& map) {
    const SpriteRegistry::Info* found = describe(sr.sprite.texture);
    if (!found) return false;
    const SpriteRegistry::Info& info = *found;
    Placement p = place(frame, {0, 0}, sr.size, map);
    if (outside(p, screenRect())) return false;
    if (sr.textureOffset.x != 0 || sr.textureOffset.y != 0) return wrappedSprite(sr, info, frame, map);
    // Made whole on the stack and copied in once: cheaper than filling a default one in place.
    DrawCommand cmd;
    cmd.texture = sr.sprite.texture;
    cmd.version = info.version;
    cmd.source = {0, 0, float(info.width), float(info.height)};
    cmd.dest = p.dest;
    cmd.rotation = p.rotation;
    cmd.flipX = p.flip != sr.flipX;
    cmd.color = sr.color;
    out_.commands.push_back(cmd);
    return true;
  }

  bool worldText(const TextMesh& tm, const Affine& frame, const ScreenMap& map) {
    Placement p = place(frame, {0, 0}, {0, tm.height}, map);
    if (p.dest.h < 1) return false;
    Placement extent = p;  // a generous guess at the line's width, to leave out texts far off screen
    extent.dest.w = p.dest.h * 0.7f * float(tm.text.size());
    extent.dest.x -= extent.dest.w / 2;
    if (outside(extent, screenRect())) return false;
    DrawCommand& cmd = pushText({tm.text, p.dest.h, tm.bold, tm.outline, TextAlign::Center});
    cmd.dest = p.dest;
    cmd.rotation = p.rotation;
    cmd.color = tm.color;
    return true;
  }

  void node(const UiNode& n, const ScreenMap& map) {
    if (n.alpha <= 0 || n.clip.w <= 0 || n.clip.h <= 0) return;
    PixelRect clip = out_.fit.rectToScreen(n.clip);
    if (n.parts.image) uiImage(n, *n.parts.image, map, clip);
    if (n.parts.scrollbar) scrollbar(n, *n.parts.scrollbar, map, clip);
    if (n.parts.text) uiText(n, *n.parts.text, map, clip);
  }

 private:
  PixelRect screenRect() const { return {0, 0, out_.screen.x, out_.screen.y}; }

  // Runs of sprites share a picture (a board of jewels): remember the last one looked up.
  const SpriteRegistry::Info* describe(uint32_t texture) {
    if (texture != lastTexture_) {
      lastKnown_ = SpriteRegistry::describe(texture, lastInfo_);
      lastTexture_ = texture;
    }
    return lastKnown_ ? &lastInfo_ : nullptr;
  }

  DrawCommand& push(DrawKind kind) {
    DrawCommand& cmd = out_.commands.emplace_back();
    cmd.kind = kind;
    return cmd;
  }

  DrawCommand& pushText(TextRun run) {
    DrawCommand& cmd = push(DrawKind::Text);
    cmd.textIndex = uint32_t(out_.texts.size());
    out_.texts.push_back(std::move(run));
    return cmd;
  }

  // A textured (or plain) box in a canvas; false when it is invisible or clipped away entirely.
  bool box(const UiNode& n, const ScreenMap& map, const PixelRect& clip, uint32_t texture, PixelRect source,
           Vec2 centre, Vec2 size, Color color) {
    if (color.a <= 0 || size.x <= 0 || size.y <= 0) return false;
    Placement p = place(n.design, centre, size, map);
    if (outside(p, clip)) return false;
    DrawCommand& cmd = push(DrawKind::Image);
    cmd.texture = texture;
    cmd.version = SpriteRegistry::version(texture);
    cmd.source = source;
    cmd.dest = p.dest;
    cmd.rotation = p.rotation;
    cmd.flipX = p.flip;
    cmd.color = color;
    cmd.clipped = true;
    cmd.clip = clip;
    return true;
  }

  static Sprite shownSprite(const UiNode& n, const UiImage& image) {
    if (const UiToggle* toggle = n.parts.toggle) {
      Sprite s = toggle->isOn() ? toggle->onSprite : toggle->offSprite;
      if (s) return s;
    }
    return image.sprite;
  }

  void uiImage(const UiNode& n, const UiImage& image, const ScreenMap& map, const PixelRect& clip) {
    Sprite sprite = shownSprite(n, image);
    // Only the size is needed here: the pictures themselves are made and uploaded by the renderer.
    const SpriteRegistry::Info* picture = describe(sprite.texture);
    uint32_t texture = picture ? sprite.texture : 0;
    float sw = picture ? float(picture->width) : 1.f, sh = picture ? float(picture->height) : 1.f;
    Color color = faded(image.color, n.alpha);
    float f = clamp01(image.fillAmount);
    Vec2 size = image.size;
    if (image.fill == UiImage::Fill::None || f >= 1) {
      box(n, map, clip, texture, {0, 0, sw, sh}, {0, 0}, size, color);
    } else if (f <= 0) {
      return;
    } else if (image.fill == UiImage::Fill::Horizontal) {
      PixelRect source = texture ? PixelRect{0, 0, sw * f, sh} : PixelRect{0, 0, 1, 1};
      box(n, map, clip, texture, source, {-size.x / 2 + size.x * f / 2, 0}, {size.x * f, size.y}, color);
    } else if (image.fill == UiImage::Fill::Vertical) {
      PixelRect source = texture ? PixelRect{0, sh * (1 - f), sw, sh * f} : PixelRect{0, 0, 1, 1};
      box(n, map, clip, texture, source, {0, -size.y / 2 + size.y * f / 2}, {size.x, size.y * f}, color);
    } else {
      radial(n, image, texture, f, map, clip, color);
    }
  }

  // The point where a ray from the centre at `degrees` leaves the unit box [-0.5, 0.5]^2.
  static Vec2 boxEdge(float degrees) {
    float c = std::cos(deg2rad(degrees)), s = std::sin(deg2rad(degrees));
    float m = std::max(std::abs(c), std::abs(s));
    return {0.5f * c / m, 0.5f * s / m};
  }

  void radial(const UiNode& n, const UiImage& image, uint32_t texture, float f, const ScreenMap& map,
              const PixelRect& clip, Color color) {
    if (color.a <= 0) return;
    float start = image.fillOriginDegrees, sweep = 360.f * f, dir = image.fillClockwise ? -1.f : 1.f;
    // The sweep's edge points in order: its start, each box corner it passes, its end.
    float stops[6];
    int count = 0;
    stops[count++] = 0;
    float corners[4];
    int cornerCount = 0;
    for (int k = 0; k < 4; ++k) {
      float d = std::fmod(dir * (45.f + 90.f * float(k) - start) + 720.f, 360.f);
      if (d > 0 && d < sweep) corners[cornerCount++] = d;
    }
    // At most four: an insertion sort (std::sort here trips g++ 12's bounds warning at -O3).
    for (int k = 1; k < cornerCount; ++k)
      for (int j = k; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    for (int k = 0; k < cornerCount; ++k) stops[count++] = corners[k];
    stops[count++] = sweep;

    DrawCommand& cmd = push(DrawKind::Mesh);
    cmd.texture = texture;
    cmd.version = SpriteRegistry::version(texture);
    cmd.color = color;
    cmd.clipped = true;
    cmd.clip = clip;
    cmd.firstVertex = uint32_t(out_.vertices.size());
    auto vertex = [&](Vec2 unit) {
      Vec3 d = n.design.apply({unit.x * image.size.x, unit.y * image.size.y, 0});
      Vec2 s = map.apply(d.xy());
      out_.vertices.push_back({s.x, s.y, unit.x + 0.5f, 0.5f - unit.y});
    };
    for (int i = 0; i + 1 < count; ++i) {
      vertex({0, 0});
      vertex(boxEdge(start + dir * stops[i]));
      vertex(boxEdge(start + dir * stops[i + 1]));
    }
    cmd.vertexCount = uint32_t(out_.vertices.size()) - cmd.firstVertex;
    cmd.dest = place(n.design, {0, 0}, image.size, map).dest;
  }

  void scrollbar(const UiNode& n, const UiScrollbar& bar, const ScreenMap& map, const PixelRect& clip) {
    PixelRect plain{0, 0, 1, 1};
    box(n, map, clip, 0, plain, {0, 0}, bar.size, faded(bar.trackColor, n.alpha));
    float share = std::clamp(bar.handleSize, 0.f, 1.f), v = clamp01(bar.value);
    Color handle = faded(bar.handleColor, n.alpha);
    if (bar.size.y > bar.size.x) {
      float h = bar.size.y * share;
      box(n, map, clip, 0, plain, {0, bar.size.y / 2 - h / 2 - v * (bar.size.y - h)}, {bar.size.x, h}, handle);
    } else {
      float w = bar.size.x * share;
      box(n, map, clip, 0, plain, {-bar.size.x / 2 + w / 2 + v * (bar.size.x - w), 0}, {w, bar.size.y}, handle);
    }
  }

  void uiText(const UiNode& n, const UiText& text, const ScreenMap& map, const PixelRect& clip) {
    Color color = faded(text.color, n.alpha), outline = faded(text.outline, n.alpha);
    if (text.text.empty() || (color.a <= 0 && outline.a <= 0)) return;
    Placement p = place(n.design, {0, 0}, text.size, map);
    float sy = std::sqrt(n.design.c * n.design.c + n.design.d * n.design.d);
    float px = text.fontSize * sy * map.k;
    if (px < 1 || outside(p, clip)) return;
    DrawCommand& cmd = pushText({text.text, px, text.bold, outline, toAlign(text.align)});
    cmd.dest = p.dest;
    cmd.rotation = p.rotation;
    cmd.color = color;
    cmd.clipped = true;
    // One line, cut at the sides of its box; a tall font may overhang the box above and below.
    cmd.clip = p.rotation == 0 ? overlap(clip, {p.dest.x, clip.y, p.dest.w, clip.h}) : clip;
  }

  // One band of a wrapped picture along one axis: where it sits in the box and which part of the picture it
  // shows, both as shares of the whole (0..1 from the left, or from the top).
  struct Band {
    float at, share, from;
  };
  // The picture shifted by `offset` (wrapping) in two bands; a band of nothing is left out.
  static int bands(float offset, Band out[2]) {
    float start = offset - std::floor(offset);
    int n = 0;
    if (1 - start > 1e-6f) out[n++] = {0, 1 - start, start};
    if (start > 1e-6f) out[n++] = {1 - start, start, 0};
    return n;
  }

  // A picture slid inside its box: up to four pieces, each a part of the picture in its part of the box.
  bool wrappedSprite(const SpriteRenderer& sr, const SpriteRegistry::Info& info, const Affine& frame,
                     const ScreenMap& map) {
    Band across[2], down[2];
    int nx = bands(sr.textureOffset.x, across);
    // Texture coordinates grow upwards; the picture's rows and the bands here count from the top.
    int ny = bands(-sr.textureOffset.y, down);
    bool drawn = false;
    float w = float(info.width), h = float(info.height);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const Band& bx = across[i];
        const Band& by = down[j];
        float cx = (bx.at + bx.share / 2 - 0.5f) * sr.size.x * (sr.flipX ? -1.f : 1.f);
        float cy = (0.5f - by.at - by.share / 2) * sr.size.y;
        Placement p = place(frame, {cx, cy}, {bx.share * sr.size.x, by.share * sr.size.y}, map);
        if (outside(p, screenRect())) continue;
        DrawCommand cmd;
        cmd.texture = sr.sprite.texture;
        cmd.version = info.version;
        cmd.source = {bx.from * w, by.from * h, bx.share * w, by.share * h};
        cmd.dest = p.dest;
        cmd.rotation = p.rotation;
        cmd.flipX = p.flip != sr.flipX;
        cmd.color = sr.color;
        out_.commands.push_back(cmd);
        drawn = true;
      }
    return drawn;
  }

  DrawList& out_;
  uint32_t lastTexture_ = 0;
  bool lastKnown_ = false;
  SpriteRegistry::Info lastInfo_;
};

// The world's enabled renderers in draw order, in one pass over them. The renderer list is left in draw
// order, so the next frame usually finds its commands sorted already: no sort, no shuffling.
void drawWorld(const World& world, const Camera& camera, Builder& build, DrawList& out) {
  std::vector<WorldRenderer*>* list = EnabledList<WorldRenderer>::of(world);
  if (!list) return;
  static std::vector<SortKey> keys;
  keys.clear();
  bool sorted = true;
  ScreenMap map = cameraMap(camera, out.screen);
  for (uint32_t i = 0; i < list->size(); ++i) {
    const WorldRenderer& r = *(*list)[i];
    if (!worthDrawing(r)) continue;
    Affine frame = worldFrame(r.object());
    auto first = uint32_t(out.commands.size());
    bool drawn = r.drawsText() ? build.worldText(static_cast<const TextMesh&>(r), frame, map)
                               : build.sprite(static_cast<const SpriteRenderer&>(r), frame, map);
    if (!drawn) continue;
    keys.push_back({frame.tz, r.sortingOrder, r.objectOrder(), i, first, uint32_t(out.commands.size()) - first});
    if (keys.size() > 1 && drawnBefore(keys.back(), keys[keys.size() - 2])) sorted = false;
  }
  if (sorted) return;
  // Put both the commands and the renderer list in draw order.
  std::sort(keys.begin(), keys.end(), drawnBefore);
  static std::vector<DrawCommand> commands;
  static std::vector<WorldRenderer*> reordered;
  static std::vector<char> placed;
  commands.clear();
  reordered.clear();
  placed.assign(list->size(), 0);
  for (const SortKey& k : keys) {
    for (uint32_t c = 0; c < k.count; ++c) commands.push_back(std::move(out.commands[k.command + c]));
    reordered.push_back((*list)[k.index]);
    placed[k.index] = 1;
  }
  std::move(commands.begin(), commands.end(), out.commands.begin());
  for (uint32_t i = 0; i < list->size(); ++i)
    if (!placed[i]) reordered.push_back((*list)[i]);
  list->swap(reordered);
  EnabledList<WorldRenderer>::renumber(*list);
}

}  // namespace

void DrawList::clear() {
  commands.clear();
  vertices.clear();
  texts.clear();
}

void buildDrawList(const World& world, DrawList& out) {
  out.clear();
  out.screen = world.screenSize();
  out.fit = CanvasFit::forScreen(out.screen);
  out.scene = world.sceneLoads();
  const Camera* camera = world.mainCamera();
  out.background = camera ? camera->background : Color::black();

  Builder build(out);
  if (camera && camera->isActiveAndEnabled()) drawWorld(world, *camera, build, out);
  ScreenMap map = canvasMap(out.fit);
  for (const Canvas* canvas : collectCanvases(world))
    walkCanvas(*canvas, PressLook::Apply, [&](const UiNode& n) { build.node(n, map); });
}

}  // namespace eng
