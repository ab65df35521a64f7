/*
 * Scatters a world's trail patches, path stones and side props along the level places, then builds
 * them as objects near the camera. update() waits for DataLoader's places and calls plan() once,
 * which cuts the map's height into stretches and has planPath() and planScenery() file light Piece
 * records through add(). Objects and sprites come later, when make() runs for a stretch the camera
 * has come near. The three vectors planned_, made_ and madeOnce_ share the stretch index, so
 * plan() sizes them before any piece is added.
 */
#include "scenes/map_scenery.h"

#include <algorithm>

#include "content/lcg.h"
#include "content/map_art.h"
#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "scenes/map_art.h"

namespace {

// Pictures are made at the sizes they are drawn at: two of each piece. Path pieces follow the buttons' size.
constexpr float kStoneSize = 0.2f, kSmallStone = 0.17f, kStoneGap = 0.3f, kStoneButton = 0.46f;
constexpr float kTrailWidth = 0.9f;  // of the button's radius, across
constexpr float kTrailStep = 0.35f;  // of its width between two patches
// Negative, to stay apart from the scenery kinds, which planScenery() counts up from 0.
constexpr int kStone = -1, kTrail = -2;
constexpr float kTrailDepth = 6.f;
constexpr float kSmallProp = 1.f, kLargeProp = 1.3f;
constexpr float kStoneDepth = 5.f, kSceneryDepth = 10.f;

// The distance from p to the segment a-b.
float toSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  eng::Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping t keeps the nearest point between the ends; two equal places give len2 = 0, and t = 0
  // then avoids a division by zero.
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  return distance(p, a + ab * t);
}

}  // namespace

// Counts the flags, which make() sets and update() never clears, so switching a stretch off does
// not lower it.
size_t MapScenery::stretchesMade() const {
  return size_t(std::count(madeOnce_.begin(), madeOnce_.end(), true));
}

size_t MapScenery::stretchesShown() const {
  return size_t(std::count_if(made_.begin(), made_.end(),
                              [](const eng::Ref<eng::SceneObject>& s) { return s && s->activeSelf(); }));
}

void MapScenery::update() {
  DataLoader* loader = DataLoader::Data.get();
  if (!ready_) {
    if (!loader || loader->mappos.empty()) return;
    plan(loader->mappos);
    ready_ = true;
  }
  eng::Camera* camera = world().mainCamera();
  if (!camera) return;
  float y = camera->object().position().y;
  // lastY_ starts as NAN, which equals nothing, so the first pass always gets through.
  if (y == lastY_) return;
  // At most one stretch is made per frame, nearest first, so that no frame stalls.
  bool madeOne = false;
  for (size_t i = 0; i < planned_.size(); ++i) {
    // With lowest_ at -8 and the camera at 0, the centres are -4, 4 and 12: the first two are
    // within kReach, the third is not.
    float centre = lowest_ + (float(i) + 0.5f) * kStretch;
    bool near = std::abs(centre - y) < kReach;
    if (near && !madeOnce_[i]) {
      if (madeOne) continue;
      make(i);
      madeOne = true;
    }
    if (eng::SceneObject* s = made_[i].get(); s && s->activeSelf() != near) s->setActive(near);
  }
  // While stretches are still being made, lastY_ stays behind so that the next frame looks again
  // even if the camera rests. Recording y at once would leave the other near stretches unmade
  // until it moved.
  pending_ = madeOne;
  if (!madeOne) lastY_ = y;
}

void MapScenery::plan(const std::vector<eng::Vec2>& places) {
  const MapWorld& w = kMapWorlds[size_t(std::clamp(worldNumber, 1, 5) - 1)];
  std::vector<eng::Vec2> path;
  for (int level = w.firstLevel; level <= w.lastLevel && size_t(level) <= places.size(); ++level)
    path.push_back(places[size_t(level - 1)]);
  if (path.empty()) return;
  if (pathEnd) path.push_back(*pathEnd);
  float top = std::max_element(path.begin(), path.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.y < b.y; })->y;
  // Six units are added at both ends. A first level at -2 and a top of 30 give lowest_ = -8 and 44
  // / 8 + 1, so 6 stretches reaching up to 40.
  lowest_ = path.front().y - 6.f;
  size_t count = size_t((top + 6.f - lowest_) / kStretch) + 1;
  planned_.assign(count, {});
  made_.assign(count, {});
  madeOnce_.assign(count, false);
  planPath(path);
  planScenery(path);
}

void MapScenery::add(const Piece& piece) {
  // std::floor sends a piece just below lowest_ to -1, where it is dropped; a plain cast would put
  // it in stretch 0.
  long i = long(std::floor((piece.at.y - lowest_) / kStretch));
  if (i >= 0 && size_t(i) < planned_.size()) planned_[size_t(i)].push_back(piece);
}

// A trail of soft patches from button to button, and stones along it where it runs clear of the buttons.
void MapScenery::planPath(const std::vector<eng::Vec2>& path) {
  float trail = buttonRadius * kTrailWidth;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    eng::Vec2 a = path[i], b = path[i + 1];
    float d = distance(a, b);
    int patches = std::max(1, int(d / (trail * kTrailStep)));
    for (int k = 1; k < patches; ++k) add({a + (b - a) * (float(k) / float(patches)), trail, kTrail});
    float free = d - 2 * buttonRadius;
    // With a radius of 0.46 and places 2 apart, 1.08 is free: 3 stones, at 0.64, 1 and 1.36 from
    // a. Buttons that touch or overlap leave no stones, so the loop never divides by zero.
    int stones = int(free / (kStoneGap * buttonRadius / kStoneButton));
    for (int k = 0; k < stones; ++k) {
      float t = (buttonRadius + (float(k) + 0.5f) * free / float(stones)) / d;
      add({a + (b - a) * t, (k % 2 ? kSmallStone : kStoneSize) * buttonRadius / kStoneButton, kStone});
    }
  }
}

// Scenery on both sides of the path, now and then in a wide turn of it, never on the path.
void MapScenery::planScenery(const std::vector<eng::Vec2>& path) {
  // Seeded by the world number alone, so a world's scenery is the same on each visit. Every step
  // takes its draws before the clearance test, so a rejected prop does not shift the ones after
  // it.
  content::Lcg rng(uint32_t(worldNumber * 7349 + 11));
  float top = lowest_ + float(planned_.size()) * kStretch;
  // The first segment worth testing; it only moves forward because y only rises, which spares
  // testing the whole path for each prop.
  size_t near = 0;
  for (float y = lowest_; y < top; y += rng.range(0.55f, 1.1f)) {
    float side = rng.unit() < 0.5f ? -1.f : 1.f;
    bool middle = rng.unit() < 0.3f;
    eng::Vec2 at{middle ? rng.range(-1.6f, 1.6f) : side * rng.range(1.95f, 2.7f), y};
    float size = rng.unit() < 0.5f ? kSmallProp : kLargeProp;
    int kind = int(rng.unit() * float(content::kMapPropKinds));
    while (near + 2 < path.size() && path[near + 1].y < y - 3.f) ++near;
    // A large prop keeps 0.46 + 1.3 * 0.42, about 1.01 units, from the path's line at a radius of
    // 0.46.
    bool clear = true;
    for (size_t i = near; clear && i + 1 < path.size() && std::min(path[i].y, path[i + 1].y) < y + 3.f; ++i)
      clear = toSegment(at, path[i], path[i + 1]) > buttonRadius + size * 0.42f;
    if (clear) add({at, size, kind});
  }
}

void MapScenery::make(size_t stretch) {
  madeOnce_[stretch] = true;
  eng::SceneObject& holder = world().createObject("Scenery");
  for (const Piece& p : planned_[stretch]) {
    bool trail = p.kind == kTrail, stone = p.kind == kStone;
    eng::SceneObject& o = world().createObject(trail ? "Trail" : stone ? "Stone" : "Prop", &holder);
    o.localPosition = {p.at.x, p.at.y, trail ? kTrailDepth : stone ? kStoneDepth : kSceneryDepth};
    auto& r = o.addComponent<eng::SpriteRenderer>();
    r.size = {p.size, p.size};
    r.sprite = trail ? scenes::mapart::pathTrail(worldNumber, p.size)
               : stone ? scenes::mapart::pathStone(worldNumber, p.size)
                       : scenes::mapart::prop(worldNumber, p.kind, p.size);
  }
  made_[stretch] = holder;
}
