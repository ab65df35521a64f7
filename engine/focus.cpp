#include "engine/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas_fit.h"
#include "engine/focus_region.h"
#include "engine/frame_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "engine/ui_parts.h"
#include "engine/ui_system.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace eng {
namespace {

struct Step {
  Key key;
  Vec2 direction;  // design units: y up
};
constexpr Step kSteps[] = {{Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};

const Step* stepOf(Key k) {
  for (const Step& s : kSteps)
    if (s.key == k) return &s;
  return nullptr;
}

bool isPressKey(Key k) { return k == Key::Enter || k == Key::Space; }

// The pointer moved, pressed or turned the wheel: the player is using the mouse (or a finger).
bool pointerUsed(const Input& in, Vec2 lastPointer) {
  return !in.pointerEvents().empty() || in.pointer() != lastPointer || in.wheel != Vec2{};
}

// A plain light outline with rounded corners, for worlds whose game gives no ring picture.
Image plainRing(int w, int h) {
  Image image(w, h);
  float r = std::min(w, h) * 0.5f, thick = std::max(2.f, std::min(w, h) * 0.06f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = std::clamp(x + 0.5f, r, w - r), py = std::clamp(y + 0.5f, r, h - r);
      float d = r - std::hypot(x + 0.5f - px, y + 0.5f - py);  // inside the rounded box, from its edge
      float a = std::clamp(1 - std::abs(d - thick / 2) / (thick / 2), 0.f, 1.f);
      image.at(x, y) = uint32_t(a * 255) << 24 | 0x00FFFFFFu;
    }
  return image;
}

// Still there and pressable, only out of reach for now: a panel has come over it.
bool coveredOnly(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const FocusRegion* r = o.getComponent<FocusRegion>()) return r->isActiveAndEnabled() && r->focusable();
  UiParts parts = uiParts(o);
  return (parts.button && parts.button->interactable) || parts.toggle;
}

constexpr size_t kCoveredKept = 8;  // panels over panels deeper than this forget the oldest place

}  // namespace

FocusSystem& FocusSystem::install(World& world) {
  UiSystem& ui = UiSystem::install(world);  // first: the UI's input runs before the focus in a frame
  return installFrameSystem<FocusSystem>(world, [&] { return new FocusSystem(world, ui); });
}

FocusSystem::FocusSystem(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

FocusSystem::~FocusSystem() = default;

double FocusSystem::now() const { return world_.time().unscaledTime; }

double FocusSystem::wakeAfter() const {
  double since = now() - poppedAt_;
  return shown_ && poppedAt_ >= 0 && since < kPopSeconds ? 0 : kNoWake;
}

void FocusSystem::handle() {
  const Input& in = world_.input();
  if (pointerUsed(in, lastPointer_)) hide();
  lastPointer_ = in.pointer();
  bool keyed = std::any_of(in.keyEvents().begin(), in.keyEvents().end(),
                           [](const KeyEvent& e) { return isPressKey(e.key) || stepOf(e.key); });
  if (!shown_ && !keyed) return;

  std::vector<FocusTarget> targets = collectFocusTargets(world_, ui_);
  for (const KeyEvent& e : in.keyEvents()) {  // in the order they came: Down then Enter presses the one below
    if (isPressKey(e.key)) {
      const FocusTarget* current = findTarget(targets, current_.get());
      if (shown_ && current) press(*current);
      else showAt(targets, {});
      targets = collectFocusTargets(world_, ui_);  // the press may have opened or closed a panel
      follow(targets);
    } else if (const Step* s = stepOf(e.key)) {
      const FocusTarget* current = findTarget(targets, current_.get());
      if (!shown_ || !current) showAt(targets, s->direction);
      else navigate(targets, *current, s->direction, e.repeat);
    }
  }
  follow(targets);
}

// The first key shows the focus where it was, or on the main target; a region takes the step as well, so the
// first arrow on a board already moves its highlight.
void FocusSystem::showAt(const std::vector<FocusTarget>& targets, Vec2 step) {
  shown_ = true;
  const FocusTarget* t = findTarget(targets, current_.get());
  if (!t) t = refocus(targets);
  if (!t) return;
  moveTo(*t, std::nullopt);
  if (t->region && step != Vec2{}) t->region->moveFocus(int(step.x), int(step.y));
}

void FocusSystem::navigate(const std::vector<FocusTarget>& targets, const FocusTarget& from, Vec2 step, bool repeat) {
  Rect origin = from.bounds;
  if (from.region) {
    if (from.region->moveFocus(int(step.x), int(step.y))) return;
    if (repeat) return;  // a held key stops at the region's edge; a new press goes on
    origin = from.region->cursorBounds();
  }
  if (const FocusTarget* next = targetInDirection(targets, origin, step, from.object)) moveTo(*next, centreOf(origin));
}

void FocusSystem::press(const FocusTarget& t) {
  poppedAt_ = now();
  if (t.region) t.region->pressFocus();
  else if (t.button) t.button->click();
  else if (t.toggle) t.toggle->setIsOn(!t.toggle->isOn());
}

void FocusSystem::moveTo(const FocusTarget& t, std::optional<Vec2> from) {
  if (region_.get() != t.region) leaveRegion();
  current_ = t.object;
  poppedAt_ = now();
  if (t.region) {
    region_ = t.region;
    t.region->enterFocus(from);
  }
  if (t.scroll) reveal(t);
}

void FocusSystem::leaveRegion() {
  if (FocusRegion* r = region_.get()) r->showFocus(false);
  region_.reset();
}

// Keeps the focus on something that is still there, and the ring (or the region's highlight) on it.
void FocusSystem::follow(const std::vector<FocusTarget>& targets) {
  if (!shown_) return;
  const FocusTarget* t = findTarget(targets, current_.get());
  if (!t && (t = refocus(targets))) moveTo(*t, std::nullopt);
  if (FocusRegion* r = region_.get()) r->showFocus(t && t->region == r);
  placeRing(t && !t->region ? t : nullptr);
}

// Where the focus goes when what it was on is no longer a target. Covered by a panel: it is remembered and
// the panel's main button takes the focus. Gone with its own panel: back to where the focus was before that
// panel came, if it can be reached again.
const FocusTarget* FocusSystem::refocus(const std::vector<FocusTarget>& targets) {
  if (SceneObject* lost = current_.get(); lost && coveredOnly(*lost)) {
    std::erase_if(covered_, [&](const Ref<SceneObject>& o) { return !o || o.get() == lost; });
    if (covered_.size() == kCoveredKept) covered_.erase(covered_.begin());
    covered_.emplace_back(*lost);
  } else if (const FocusTarget* back = restore(targets)) {
    return back;
  }
  return defaultTarget(targets);
}

// The latest remembered place that is a target again; it and the places remembered after it are done with.
// Places still covered stay remembered: their panels are still open.
const FocusTarget* FocusSystem::restore(const std::vector<FocusTarget>& targets) {
  std::erase_if(covered_, [](const Ref<SceneObject>& o) { return !o; });
  for (size_t i = covered_.size(); i-- > 0;)
    if (const FocusTarget* t = findTarget(targets, covered_[i].get())) {
      covered_.resize(i);
      return t;
    }
  return nullptr;
}

void FocusSystem::hide() {
  if (!shown_) return;
  shown_ = false;
  if (FocusRegion* r = region_.get()) r->showFocus(false);
  placeRing(nullptr);
}

// A target partly or wholly out of its scroll view's sight: the view glides to show it whole.
void FocusSystem::reveal(const FocusTarget& t) {
  UiNode view;
  if (!findUiNode(t.scroll->object(), view)) return;
  Rect shown = designBounds(view.design, t.scroll->size);
  float top = t.bounds.y + t.bounds.h + kRingMargin, bottom = t.bounds.y - kRingMargin;
  if (top > shown.y + shown.h) t.scroll->scrollBy(-(top - (shown.y + shown.h)));
  else if (bottom < shown.y) t.scroll->scrollBy(shown.y - bottom);
}

void FocusSystem::placeRing(const FocusTarget* t) {
  if (!t) {
    if (SceneObject* r = ring_.get()) r->setActive(false);
    return;
  }
  SceneObject& root = ring();
  SceneObject* ringImage = root.child(0);
  root.setActive(true);
  Vec2 c = centreOf(t->bounds);
  double since = now() - poppedAt_;
  float pop = since >= 0 && since < kPopSeconds ? 1.f + 0.1f * float(1 - since / kPopSeconds) : 1.f;
  ringImage->localPosition = {c.x, c.y, 0};
  ringImage->localScale = {t->scale * pop, t->scale * pop, 1};
  auto* image = ringImage->getComponent<UiImage>();
  Vec2 size{t->size.x + 2 * kRingMargin, t->size.y + 2 * kRingMargin};
  image->size = size;
  image->sprite = ringSprite(size);
}

SceneObject& FocusSystem::ring() {
  if (SceneObject* r = ring_.get()) return *r;
  SceneObject& root = world_.createObject("FocusRing");
  root.addComponent<Canvas>().sortingOrder = kRingOrder;
  world_.createObject("Ring", &root).addComponent<UiImage>();
  ring_ = &root;
  return root;
}

Sprite FocusSystem::ringSprite(Vec2 size) {
  if (art_) return art_(size);
  float scale = CanvasFit::forScreen(world_.screenSize()).scale;
  std::pair<int, int> px{std::max(4, int(std::lround(size.x * scale))), std::max(4, int(std::lround(size.y * scale)))};
  auto found = plainRings_.find(px);
  if (found != plainRings_.end()) return found->second;
  return plainRings_[px] = SpriteRegistry::add(plainRing(px.first, px.second));
}

}  // namespace eng
