/*
 * Builds small board pictures, each teaching one rule of play. drawHelpPage picks a page function,
 * which makes a Layout, lays cells, jewels and marks into its image, adds gold arrows or a plus,
 * and returns that image. Later layers cover earlier ones, so a cell must go down before the jewel
 * on it. Sprites are placed by pixel, while arrows and the plus are shapes on a picture-sized
 * canvas whose unit is one cell.
 */
#include "content/help_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/canvas.h"
#include "content/cell_art.h"
#include "content/compose.h"
#include "content/jewel_art.h"
#include "content/palette.h"

namespace content {
namespace {

// A page is laid out on a grid of cells, `cell` pixels across, centred in the picture; places are in cells
// from the top-left of that grid.
struct Layout {
  eng::Image image;
  int cell;
  int left, top;  // pixel place of the grid's top-left corner
  // The tighter of the two fits sets the cell size. For 5 x 2 cells in 400 x 200 pixels, cell is
  // min(80, 100) = 80, left is 0 and top is (200 - 160) / 2 = 20. cell must stay declared before
  // left and top, which are computed from it.
  Layout(int w, int h, int columns, int rows)
      : image(w, h), cell(std::max(1, std::min(w / columns, h / rows))),
        left((w - cell * columns) / 2), top((h - cell * rows) / 2) {}
  int x(float column) const { return left + int(std::lround(column * float(cell))); }
  int y(float row) const { return top + int(std::lround(row * float(cell))); }
  // scale does not resize the art; it says what share of the cell the art already fills, so that
  // it can be centred. An 80 px cell at 0.86 gives an inset of 6 around a 68 px jewel.
  void put(const eng::Image& art, float column, float row, float scale = 1.f) {
    int inset = int(std::lround(float(cell) * (1.f - scale) / 2));
    layOver(image, art, x(column) + inset, y(row) + inset);
  }
};

eng::Image turned(const eng::Image& in) {  // a quarter turn, for the column jewel's band
  eng::Image out(in.height, in.width);
  // Row y becomes column height - 1 - y, a clockwise turn: the top-left pixel lands at the top
  // right.
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) out.at(in.height - 1 - y, x) = in.at(x, y);
  return out;
}

int jewelPx(const Layout& l) { return std::max(1, int(float(l.cell) * 0.86f)); }

void jewel(Layout& l, int kind, float column, float row) { l.put(drawJewel(kind, jewelPx(l)), column, row, 0.86f); }
void cell(Layout& l, int layers, float column, float row) { l.put(drawCell(layers, l.cell), column, row); }
void overlay(Layout& l, const eng::Image& art, float column, float row) { l.put(art, column, row); }

// Gold arrows drawn over the page, from and to cell centres (in cells).
struct Arrow {
  Vec2 from, to;
  bool bothWays = false;
};

Shape arrowHead(Vec2 tip, Vec2 dir, float size) {
  Vec2 side{-dir.y, dir.x};
  return Shape::polygon({tip, tip - dir * size + side * (size * 0.6f), tip - dir * size - side * (size * 0.6f)});
}

void drawArrows(Layout& l, const std::vector<Arrow>& arrows) {
  if (arrows.empty()) return;
  Canvas c(l.image.width, l.image.height, float(l.cell));
  // The canvas covers the whole picture, so the grid's margin is turned into cells and added to
  // every place; the 0.5 below moves from a cell's corner to its centre.
  const float ox = float(l.left) / float(l.cell), oy = float(l.top) / float(l.cell);
  for (const Arrow& a : arrows) {
    Vec2 from{a.from.x + 0.5f + ox, a.from.y + 0.5f + oy}, to{a.to.x + 0.5f + ox, a.to.y + 0.5f + oy};
    Vec2 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) continue;
    Vec2 dir = d * (1.f / len);
    const float head = 0.26f;
    // The shaft stops at the base of each head so that it does not show past the tip. A two-way
    // arrow one cell long keeps 1 - 2 * 0.26 = 0.48 of shaft.
    Vec2 shaftFrom = a.bothWays ? from + dir * head : from, shaftTo = to - dir * head;
    Shape shape = Shape::polyline({shaftFrom, shaftTo}, 0.11f);
    shape = Shape::unite(shape, arrowHead(to, dir, head));
    if (a.bothWays) shape = Shape::unite(shape, arrowHead(from, dir * -1.f, head));
    c.glow(shape.moved({0, 0.03f}), 0.06f, Color::black(), 0.5f, Blend::Over);
    c.fill(shape.grown(0.025f), palette::goldDeep);
    c.fill(shape, Paint::linear({0, to.y - 0.3f}, {0, to.y + 0.3f}, {{0, palette::goldLight}, {1, palette::gold}}));
  }
  layOver(l.image, c.image(), 0, 0);
}

// A plus sign, for the time page.
void drawPlus(Layout& l, float column, float row) {
  Canvas c(l.image.width, l.image.height, float(l.cell));
  Vec2 o{float(l.left) / float(l.cell) + column + 0.5f, float(l.top) / float(l.cell) + row + 0.5f};
  Shape plus = Shape::unite(Shape::polyline({{o.x - 0.28f, o.y}, {o.x + 0.28f, o.y}}, 0.16f),
                            Shape::polyline({{o.x, o.y - 0.28f}, {o.x, o.y + 0.28f}}, 0.16f));
  c.fill(plus.grown(0.03f), palette::goldDeep);
  c.fill(plus, palette::goldLight);
  layOver(l.image, c.image(), 0, 0);
}

// A row of plain cells under the given jewels (-1: an empty cell).
void rowOfCells(Layout& l, float row, const std::vector<int>& kinds, float firstColumn = 0) {
  for (size_t i = 0; i < kinds.size(); ++i) {
    cell(l, 1, firstColumn + float(i), row);
    if (kinds[i] >= 0) jewel(l, kinds[i], firstColumn + float(i), row);
  }
}

// Swapping the 1 and the 4 in column 3 makes the top row 4, 4, 4, the match that the two-way arrow
// points out.
eng::Image matchPage(int w, int h) {
  Layout l(w, h, 5, 2);
  rowOfCells(l, 0, {-1, 4, 4, 1, -1});
  rowOfCells(l, 1, {-1, 2, 0, 4, -1});
  drawArrows(l, {{{3, 0}, {3, 1}, true}});
  return l.image;
}

eng::Image layersPage(int w, int h) {
  Layout l(w, h, 5, 2);
  for (int i = 0; i < 3; ++i) cell(l, 3, float(i), 0.5f);
  for (int i = 0; i < 3; ++i) jewel(l, 2, float(i), 0.5f);
  cell(l, 2, 4, 0.5f);
  // Arrow places get half a cell added, so this one runs from 3.1 to 4.1: across the empty column
  // 3 to the cell with one layer fewer.
  drawArrows(l, {{{2.6f, 0.5f}, {3.6f, 0.5f}}});
  return l.image;
}

eng::Image starPage(int w, int h) {
  Layout l(w, h, 5, 3);
  for (int row = 0; row < 3; ++row) cell(l, 1, 2, float(row));
  l.put(drawStar(jewelPx(l)), 2, 0, 0.86f);
  drawArrows(l, {{{3.2f, 0}, {3.2f, 2}}});
  return l.image;
}

// Lock and Ice share this page and differ only in drawCover. The cover is laid after the jewel of
// kind 5, which stands free again at the right.
eng::Image obstaclePage(int w, int h, eng::Image (*drawCover)(int)) {
  Layout l(w, h, 5, 2);
  rowOfCells(l, 0.5f, {5}, 0);
  overlay(l, drawCover(l.cell), 0, 0.5f);
  rowOfCells(l, 0.5f, {5}, 4);
  rowOfCells(l, 0, {3, 3}, 1);
  rowOfCells(l, 1, {1, 3}, 1);
  drawArrows(l, {{{1.9f, 1}, {1.9f, 0}, true}, {{3.1f, 0.5f}, {4, 0.5f}}});
  return l.image;
}

// The grid grows with count: the jewels, two columns for the arrow and one for the result. With 4
// there are 7 columns, the arrow runs from 4.3 to 5.6 and the result stands in column 6.
eng::Image makesPage(int w, int h, int count, eng::Image (*drawMade)(int)) {
  Layout l(w, h, count + 3, 2);
  const eng::Image made = drawMade(l.cell);
  rowOfCells(l, 0.5f, std::vector<int>(size_t(count), 1));
  drawArrows(l, {{{float(count) - 0.2f, 0.5f}, {float(count) + 1.1f, 0.5f}}});
  cell(l, 1, float(count) + 2, 0.5f);
  l.put(made, float(count) + 2, 0.5f);
  return l.image;
}

// Uses kind 1 to match the row in makesPage. The glow spans the full px and the jewel only 0.86 of
// it, so both are joined into one cell-sized sprite.
eng::Image boomJewel(int px) {
  eng::Image art = drawJewel(1, int(float(px) * 0.86f));
  eng::Image out(px, px);
  layOver(out, art, (px - art.width) / 2, (px - art.height) / 2);
  layOver(out, drawEnchantGlow(px), 0, 0);
  return out;
}

eng::Image magicJewel(int px) {
  eng::Image art = drawMagicJewel(int(float(px) * 0.86f));
  eng::Image out(px, px);
  layOver(out, art, (px - art.width) / 2, (px - art.height) / 2);
  return out;
}

eng::Image markedJewel(int kind, const eng::Image& mark, int px) {
  eng::Image art = drawJewel(kind, int(float(px) * 0.86f));
  eng::Image out(px, px);
  layOver(out, art, (px - art.width) / 2, (px - art.height) / 2);
  layOver(out, mark, 0, 0);
  return out;
}

eng::Image linesPage(int w, int h) {
  Layout l(w, h, 7, 2);
  rowOfCells(l, 0.5f, {-1}, 0);
  l.put(markedJewel(0, drawThunderRow(l.cell), l.cell), 0, 0.5f);
  drawArrows(l, {{{0.9f, 0.5f}, {2.4f, 0.5f}}});
  for (int row = 0; row < 2; ++row) cell(l, 1, 5, float(row));
  l.put(markedJewel(4, turned(drawThunderRow(l.cell)), l.cell), 5, 0);
  drawArrows(l, {{{6.1f, 0}, {6.1f, 1}}});
  return l.image;
}

eng::Image timePage(int w, int h) {
  Layout l(w, h, 5, 2);
  rowOfCells(l, 0.5f, {-1}, 1);
  l.put(markedJewel(3, drawClockMark(l.cell), l.cell), 1, 0.5f);
  drawPlus(l, 3, 0.5f);
  return l.image;
}

}  // namespace

eng::Image drawHelpPage(HelpPage page, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  switch (page) {
    case HelpPage::Match: return matchPage(w, h);
    case HelpPage::Layers: return layersPage(w, h);
    case HelpPage::Star: return starPage(w, h);
    case HelpPage::Lock: return obstaclePage(w, h, drawLock);
    case HelpPage::Ice: return obstaclePage(w, h, drawIce);
    case HelpPage::Boom: return makesPage(w, h, 4, boomJewel);
    case HelpPage::Magic: return makesPage(w, h, 5, magicJewel);
    case HelpPage::Lines: return linesPage(w, h);
    case HelpPage::Time: return timePage(w, h);
  }
  // Reached only by a value outside the enum, which still yields a blank picture of the asked
  // size.
  return eng::Image(w, h);
}

}  // namespace content
