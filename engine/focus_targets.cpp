/*
 * Finds what the focus can rest on right now and picks among it. Pressable canvas elements are
 * gathered in tree order, then the enabled focus regions, and both are tested against the UI at
 * their centres, so that covered ones drop out. Bounds are in design units with y up, and are
 * turned into window pixels only for those tests. The choosing functions return pointers into the
 * caller's vector, so a result is good only until that vector is rebuilt or destroyed.
 */
#include "engine/focus_targets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/canvas_fit.h"
#include "engine/enabled_list.h"
#include "engine/focus_region.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace eng {
namespace {

constexpr float kFadedOut = 0.05f;  // a group faded below this is not there for the player

// An object counts as under itself, and a null `o` is under nothing, so a hit test that found
// nothing can be passed straight in.
bool isUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The search starts at the parent, so a scroll view is not its own enclosing view. It ends at the
// nearest canvas, but a view on the canvas object itself still counts because it is checked first.
UiScrollRect* enclosingScroll(SceneObject* o) {
  for (o = o ? o->parent() : nullptr; o; o = o->parent()) {
    UiParts parts = uiParts(*o);
    if (parts.scroll) return parts.scroll;
    if (parts.canvas) break;
  }
  return nullptr;
}

// Needs a button or a toggle on the node. A size set on the control wins over the drawn element's
// size as soon as one of its axes is above 0.
Vec2 pressBox(const UiParts& p) {
  Vec2 own = p.button ? p.button->size : p.toggle->size;
  return own.x > 0 || own.y > 0 ? own : uiElementSize(p);
}

// Whether the view itself takes presses where it shows: its items, even those out of sight, can take the focus.
class ScrollReach {
 public:
  ScrollReach(const UiSystem& ui, const CanvasFit& fit) : ui_(ui), fit_(fit) {}
  bool reachable(UiScrollRect& scroll) {
    auto found = known_.find(&scroll);
    if (found != known_.end()) return found->second;
    UiNode node;
    bool reached = false;
    if (findUiNode(scroll.object(), node)) {
      Rect shown = intersect(node.clip, designBounds(node.design, scroll.size));
      // Whatever the hit test finds at the centre of the visible part must belong to this view. A
      // panel lying over that point makes the view, and with it the items scrolled out of sight,
      // unreachable.
      if (shown.w > 0 && shown.h > 0) reached = isUnder(ui_.hitTest(fit_.toScreen(centreOf(shown))), &scroll.object());
    }
    // Remembered so that a long list costs one hit test per view, not one per item. The answer
    // holds only for the current pass, so a ScrollReach must not be kept between frames.
    return known_[&scroll] = reached;
  }

 private:
  const UiSystem& ui_;
  const CanvasFit& fit_;
  std::map<const UiScrollRect*, bool> known_;
};

// The draw order of the innermost blocking group at or above `o` (visited before it), -1 when none.
int panelOf(const SceneObject* o, const std::map<const SceneObject*, int>& groups) {
  for (; o; o = o->parent())
    if (auto found = groups.find(o); found != groups.end()) return found->second;
  return -1;
}

void addElements(const World& world, const UiSystem& ui, std::vector<FocusTarget>& out) {
  CanvasFit fit = CanvasFit::forScreen(world.screenSize());
  ScrollReach scrolls(ui, fit);
  std::map<const SceneObject*, int> groups;
  int order = 0;
  for (Canvas* canvas : collectCanvases(world))
    walkCanvas(*canvas, PressLook::Ignore, [&](const UiNode& n) {
      ++order;
      // Recorded before the early return below, so a group without a control still counts, and a
      // button on the group's own object belongs to that group. Later groups get higher numbers,
      // which defaultTarget reads as being on top.
      if (n.parts.group && n.parts.group->blocksRaycasts) groups[n.object] = order;
      bool button = n.parts.button && n.parts.button->interactable;
      if ((!button && !n.parts.toggle) || n.alpha < kFadedOut) return;
      FocusTarget t;
      t.object = n.object;
      t.button = button ? n.parts.button : nullptr;
      t.toggle = button ? nullptr : n.parts.toggle;
      t.size = pressBox(n.parts);
      t.bounds = designBounds(n.design, t.size);
      // The length of (c, d) leaves rotation out: (0, 1.5) and (1.5, 0) both give 1.5.
      t.scale = std::sqrt(n.design.c * n.design.c + n.design.d * n.design.d);
      t.scroll = enclosingScroll(n.object);
      t.panel = panelOf(n.object, groups);
      Vec2 centre = centreOf(t.bounds);
      t.inSight = n.clip.contains(centre) && ui.pressTarget(fit.toScreen(centre)) == n.object;
      // An item whose centre is clipped away stays a target if its view can be reached, since
      // moving there scrolls it in. One whose centre is inside the clip but covered is dropped,
      // even in a scroll view.
      if (t.inSight || (t.scroll && !n.clip.contains(centre) && scrolls.reachable(*t.scroll))) out.push_back(t);
    });
}

void addRegions(const World& world, const UiSystem& ui, std::vector<FocusTarget>& out) {
  std::vector<FocusRegion*>* regions = EnabledList<FocusRegion>::of(world);
  if (!regions) return;
  CanvasFit fit = CanvasFit::forScreen(world.screenSize());
  for (FocusRegion* r : *regions) {
    if (!r->isActiveAndEnabled() || !r->focusable()) continue;
    FocusTarget t;
    t.object = &r->object();
    t.region = r;
    t.bounds = r->focusBounds();
    t.size = {t.bounds.w, t.bounds.h};
    if (t.bounds.w > 0 && t.bounds.h > 0 && ui.leavesToWorld(fit.toScreen(centreOf(t.bounds)))) out.push_back(t);
  }
}

// How far apart two boxes are along an axis: 0 when their spans overlap.
float gap(float aLow, float aHigh, float bLow, float bHigh) {
  // Spans 0..10 and 14..20 are 4 apart; spans that only touch give 0.
  if (bLow > aHigh) return bLow - aHigh;
  if (aLow > bHigh) return aLow - bHigh;
  return 0;
}

}  // namespace

Vec2 centreOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

std::vector<FocusTarget> collectFocusTargets(const World& world, const UiSystem& ui) {
  std::vector<FocusTarget> targets;
  addElements(world, ui, targets);
  addRegions(world, ui, targets);
  return targets;
}

// `d` is a unit step along one axis, and the lowest score wins, the earlier target on a tie. From
// a box 40 high centred at (0, 0), an equal box at (100, 60) scores 100 + 3 * 20 + 6 = 166, so one
// straight ahead at (150, 0) wins with 150.
const FocusTarget* targetInDirection(const std::vector<FocusTarget>& targets, const Rect& from, Vec2 d,
                                     const SceneObject* current) {
  Vec2 c = centreOf(from);
  bool horizontal = d.x != 0;
  const FocusTarget* best = nullptr;
  float bestScore = 0;
  for (const FocusTarget& t : targets) {
    if (t.object == current) continue;
    Vec2 tc = centreOf(t.bounds);
    float ahead = (tc.x - c.x) * d.x + (tc.y - c.y) * d.y;
    // The margin of 1 unit keeps neighbours in a row, whose centres differ by a rounding error,
    // from counting as above or below each other.
    if (ahead <= 1) continue;  // not that way
    // Off the line: 0 while the two boxes face each other across the step.
    float aside = horizontal ? gap(from.y, from.y + from.h, t.bounds.y, t.bounds.y + t.bounds.h)
                             : gap(from.x, from.x + from.w, t.bounds.x, t.bounds.x + t.bounds.w);
    // Among those in line, the one whose centre is nearest the line itself.
    float offCentre = std::abs(horizontal ? tc.y - c.y : tc.x - c.x);
    float score = ahead + 3 * aside + 0.1f * offCentre;
    if (!best || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  return best;
}

// Criteria in falling weight: the higher panel number, then focusFirst, then area, then position.
// Each `continue` settles the matter, so a huge button on a lower panel cannot beat a small one on
// the top panel. Null when nothing is in sight.
const FocusTarget* defaultTarget(const std::vector<FocusTarget>& targets) {
  const FocusTarget* best = nullptr;
  for (const FocusTarget& t : targets) {
    if (!t.inSight) continue;
    if (!best) {
      best = &t;
      continue;
    }
    if (t.panel != best->panel) {
      if (t.panel > best->panel) best = &t;
      continue;
    }
    bool first = t.button && t.button->focusFirst, bestFirst = best->button && best->button->focusFirst;
    if (first != bestFirst) {
      if (first) best = &t;
      continue;
    }
    float area = t.bounds.w * t.bounds.h, bestArea = best->bounds.w * best->bounds.h;
    // Areas within a tenth of the larger count as equal: 5000 and 4600 differ by 400, under the
    // 500 allowed, so the higher one wins, or the left one when their heights are within 1 unit.
    bool aboutTheSame = std::abs(area - bestArea) <= 0.1f * std::max(area, bestArea);
    Vec2 tc = centreOf(t.bounds), bc = centreOf(best->bounds);
    if (aboutTheSame ? (tc.y > bc.y + 1 || (std::abs(tc.y - bc.y) <= 1 && tc.x < bc.x)) : area > bestArea) best = &t;
  }
  return best;
}

// Null means the object is no longer a target, which is how FocusSystem notices that it has to
// move the focus elsewhere.
const FocusTarget* findTarget(const std::vector<FocusTarget>& targets, const SceneObject* object) {
  for (const FocusTarget& t : targets)
    if (t.object == object) return &t;
  return nullptr;
}

}  // namespace eng
