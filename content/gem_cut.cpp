#include "content/gem_cut.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

Vec2 normalized(Vec2 v) {
  const float l = v.length();
  return l > 0 ? v * (1.f / l) : Vec2{0, -1};
}

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// How much a facet whose outer edge runs from a to b faces the light, -1..1.
float facing(Vec2 a, Vec2 b, Vec2 centre) {
  const Vec2 e = b - a;
  Vec2 n = normalized({e.y, -e.x});
  if (dot(n, (a + b) * 0.5f - centre) < 0) n = n * -1.f;
  return dot(n, lightDirection());
}

Color shade(const GemColors& col, float lit) {
  const float t = std::clamp(0.5f + 0.5f * lit, 0.f, 1.f);
  return t > 0.5f ? mix(col.base, col.light, (t - 0.5f) * 1.7f) : mix(col.dark, col.base, t * 2);
}

std::vector<Vec2> ring(const GemCut& cut, float scale) { return scaledAbout(cut.girdle, cut.centre, scale, scale); }

void paintQuad(Canvas& c, Vec2 a, Vec2 b, Vec2 ia, Vec2 ib, Color face) {
  c.fill(Shape::polygon({a, b, ib, ia}),
         Paint::linear((a + b) * 0.5f, (ia + ib) * 0.5f, {{0, darker(face, 0.2f)}, {1, lighter(face, 0.1f)}}));
}

void paintTriangle(Canvas& c, Vec2 a, Vec2 b, Vec2 apex, Color face) {
  c.fill(Shape::polygon({a, b, apex}),
         Paint::linear((a + b) * 0.5f, apex, {{0, darker(face, 0.12f)}, {1, lighter(face, 0.12f)}}));
}

// One ring of facets between two outlines of the gem. A brilliant ring splits each segment into a
// star facet on the inner edge and two girdle facets, which is what makes a round stone sparkle.
void paintFacetRing(Canvas& c, const GemCut& cut, const GemColors& col, const std::vector<Vec2>& outer,
                    const std::vector<Vec2>& inner, float steepness, bool brilliant) {
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const float lit = facing(outer[i], outer[j], cut.centre) * steepness + (i % 2 ? 0.12f : -0.12f);
    if (!brilliant) {
      paintQuad(c, outer[i], outer[j], inner[i], inner[j], shade(col, lit));
      continue;
    }
    const Vec2 m = (outer[i] + outer[j]) * 0.5f;
    paintTriangle(c, outer[i], m, inner[i], shade(col, lit - 0.22f));
    paintTriangle(c, m, outer[j], inner[j], shade(col, lit + 0.08f));
    paintTriangle(c, inner[j], inner[i], m, shade(col, lit + 0.3f));
  }
}

void paintFacetLines(Canvas& c, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color light,
                     bool brilliant) {
  const Color line = withAlpha(light, 1);
  for (size_t i = 0; i < outer.size(); ++i) {
    const size_t j = (i + 1) % outer.size();
    c.fill(Shape::polyline({outer[i], inner[i]}, 0.012f), line, 0.3f, Blend::Add);
    if (brilliant) c.fill(Shape::polyline({inner[i], (outer[i] + outer[j]) * 0.5f, inner[j]}, 0.01f), line, 0.22f, Blend::Add);
  }
  std::vector<Vec2> loop = inner;
  loop.push_back(inner.front());
  c.fill(Shape::polyline(loop, 0.012f), line, 0.3f, Blend::Add);
}

void paintTable(Canvas& c, const GemCut& cut, const GemColors& col, const std::vector<Vec2>& table) {
  const Box b = Shape::polygon(table).bounds();
  c.fill(Shape::polygon(table), Paint::linear({b.x0, b.y0}, {b.x1, b.y1},
                                              {{0, lighter(col.light, 0.2f)}, {0.55f, col.base}, {1, mix(col.base, col.dark, 0.4f)}}));
  if (!cut.brilliant) return;
  // The lower facets seen through the table: alternate dark and light kites meeting in the middle.
  Vec2 mid{0, 0};
  for (Vec2 p : table) mid = mid + p;
  mid = mid * (1.f / float(table.size()));
  for (size_t i = 0; i < table.size(); ++i) {
    const size_t j = (i + 1) % table.size();
    const float lit = -facing(table[i], table[j], mid);
    c.fill(Shape::polygon({table[i], table[j], mid}), lit > 0 ? col.light : col.dark, 0.10f + 0.16f * std::fabs(lit));
  }
}

void paintGlint(Canvas& c, const GemCut& cut, const GemColors& col) {
  const Box b = cut.outline.bounds();
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  // Upper left of the stone, pulled inward until it sits well inside a pointed outline.
  Vec2 spot{b.x0 + w * 0.34f, b.y0 + h * 0.27f};
  for (int i = 0; i < 12 && cut.outline.distance(spot) > -0.08f; ++i) spot = spot + (cut.centre - spot) * 0.15f;
  c.clip(cut.outline.grown(-0.02f));
  c.fill(Shape::ellipse(spot, w * 0.2f, h * 0.09f).rotated(-0.6f, spot),
         Paint::radial(spot, w * 0.2f, {{0, withAlpha(Color::white(), 0.9f)}, {1, withAlpha(Color::white(), 0)}}));
  // Light bouncing back from the lower right inside the stone.
  const Vec2 bounce{b.x0 + w * 0.7f, b.y0 + h * 0.78f};
  c.fill(Shape::circle(bounce, w * 0.3f),
         Paint::radial(bounce, w * 0.3f, {{0, withAlpha(col.light, 0.45f)}, {1, withAlpha(col.light, 0)}}), 1,
         Blend::Add);
  c.unclip();
  paintTwinkle(c, {spot.x - w * 0.05f, spot.y - h * 0.02f}, w * 0.16f, Color::white(), 0.95f);
}

}  // namespace

Vec2 lightDirection() { return {-0.6f, -0.8f}; }

void paintTwinkle(Canvas& c, Vec2 at, float size, Color color, float opacity) {
  const float s = size, t = size * 0.16f;
  const Shape cross = Shape::polygon({{at.x, at.y - s}, {at.x + t, at.y - t}, {at.x + s, at.y}, {at.x + t, at.y + t},
                                      {at.x, at.y + s}, {at.x - t, at.y + t}, {at.x - s, at.y}, {at.x - t, at.y - t}});
  c.glow(Shape::circle(at, s * 0.18f), s * 0.5f, withAlpha(color, 1), opacity * 0.5f, Blend::Add);
  c.fill(cross, withAlpha(color, 1), opacity, Blend::Add);
}

void paintGem(Canvas& c, const GemCut& cut, const GemColors& col) {
  // Soft shadow under the stone, then the body that the facets sit on.
  c.glow(cut.outline.moved({0.01f, 0.035f}), 0.05f, withAlpha(Color::black(), 1), 0.4f, Blend::Over);
  const Box b = cut.outline.bounds();
  c.fill(cut.outline, Paint::radial({b.x0 + (b.x1 - b.x0) * 0.35f, b.y0 + (b.y1 - b.y0) * 0.3f}, (b.x1 - b.x0) * 0.9f,
                                    {{0, col.base}, {0.6f, col.dark}, {1, col.deep}}));
  c.clip(cut.outline);
  std::vector<Vec2> outer = cut.girdle;
  for (size_t k = 0; k < cut.rings.size(); ++k) {
    const std::vector<Vec2> inner = ring(cut, cut.rings[k]);
    paintFacetRing(c, cut, col, outer, inner, 1.f - 0.25f * float(k), cut.brilliant);
    paintFacetLines(c, outer, inner, col.light, cut.brilliant);
    outer = inner;
  }
  paintTable(c, cut, col, outer);
  c.unclip();
  // A dark rim to set the stone off the board and a thin light edge just inside it.
  c.stroke(cut.outline, 0.03f, col.deep, 0.9f);
  c.stroke(cut.outline.grown(-0.028f), 0.012f, col.light, 0.35f, Blend::Add);
  paintGlint(c, cut, col);
}

}  // namespace content
