#include "scenes/map_pieces.h"

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "flow/MapFocus.h"
#include "flow/SwitchWorldManager.h"
#include "scenes/map_art.h"
#include "scenes/map_gate_lock.h"

namespace scenes::map {
namespace {

constexpr float kButtonRadius = 0.46f;  // the touch area, a little beyond the face
constexpr float kNumberHeight = 0.3f;
constexpr eng::Color kNumberOutline{0.06f, 0.04f, 0.12f, 0.9f};
constexpr float kGatePicture = 4.f;     // drawn at SwitchWorldManager::kRestScale: about 1.3 units across
constexpr float kGateRadius = 1.9f;
// The way forward: at least this far above the last level, and this far below the top view's centre, its
// label under it in view.
constexpr float kGateAboveLast = 1.7f, kGateBelowTop = 0.6f;
constexpr float kFocusPicture = 1.3f;  // drawn for about a gate's highlight, smaller ones shrink it

eng::SpriteRenderer& sprite(eng::World& world, const char* name, eng::SceneObject& parent, eng::Sprite picture,
                            eng::Vec2 size, eng::Vec3 at, int order) {
  eng::SceneObject& o = world.createObject(name, &parent);
  o.localPosition = at;
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = picture;
  r.size = size;
  r.sortingOrder = order;
  return r;
}

eng::TextMesh& label(eng::World& world, const char* name, eng::SceneObject& parent, std::string text, float height,
                     eng::Vec3 at) {
  eng::SceneObject& o = world.createObject(name, &parent);
  o.localPosition = at;
  auto& t = o.addComponent<eng::TextMesh>();
  t.text = std::move(text);
  t.height = height;
  t.outline = kNumberOutline;
  return t;
}

// A hop and a little squash on landing, then a long rest: the window sleeps through the rest, so a map left
// alone draws frames only for the hop.
eng::Clip markerIdle() {
  eng::Clip clip{"StarPoint", 5.2f, true, {}, {}};
  clip.curves.push_back({"", eng::AnimProperty::PosY, {{0, 0.619f}, {0.32f, 0.84f}, {0.62f, 0.619f}, {0.76f, 0.66f},
                                                       {0.9f, 0.619f}}, eng::Ease::InOut});
  clip.curves.push_back({"", eng::AnimProperty::ScaleY, {{0, 1}, {0.62f, 1}, {0.68f, 0.86f}, {0.8f, 1}}, eng::Ease::Out});
  clip.curves.push_back({"", eng::AnimProperty::ScaleX, {{0, 1}, {0.62f, 1}, {0.68f, 1.1f}, {0.8f, 1}}, eng::Ease::Out});
  return clip;
}

// A gate that can be used shines now and then.
eng::Clip gateShine() {
  eng::Clip clip{"Shine", 3.f, true, {}, {}};
  clip.curves.push_back({"0", eng::AnimProperty::Alpha, {{0, 0}, {0.45f, 0.75f}, {1.1f, 0}}, eng::Ease::InOut});
  clip.curves.push_back({"0", eng::AnimProperty::ScaleX, {{0, 1}, {1.1f, 1.25f}}, eng::Ease::Out});
  clip.curves.push_back({"0", eng::AnimProperty::ScaleY, {{0, 1}, {1.1f, 1.25f}}, eng::Ease::Out});
  return clip;
}

eng::SceneObject& gate(eng::World& world, int toWorld, bool forward, eng::Vec2 at) {
  std::string name = "BtnToWorld" + std::to_string(toWorld);
  eng::SceneObject& g = world.createObject(name);
  g.localPosition = {at.x, at.y, 0};
  g.localScale = {SwitchWorldManager::kRestScale, SwitchWorldManager::kRestScale, 1};
  auto& face = g.addComponent<eng::SpriteRenderer>();
  face.sprite = mapart::gate(toWorld, forward, kGatePicture * SwitchWorldManager::kRestScale);
  face.size = {kGatePicture, kGatePicture};
  face.sortingOrder = 1;
  auto& shine = sprite(world, "Shine", g, face.sprite, {kGatePicture, kGatePicture}, {0, 0, 0.05f}, 0);
  shine.color = {1, 1, 1, 0};
  label(world, "Label", g, "World " + std::to_string(toWorld), 1.1f, {0, -2.7f, -0.02f}).color = eng::Color::white();
  auto& padlock = sprite(world, "Padlock", g, mapart::gateLock(kGatePicture * SwitchWorldManager::kRestScale),
                         {kGatePicture, kGatePicture}, {0, 0, -0.03f}, 2);
  g.addComponent<MapGateLock>().padlock = padlock.object();
  auto& collider = eng::Collider2D::circle(g, kGateRadius);
  auto& anim = g.addComponent<eng::Animation>();
  anim.addClip(gateShine());
  anim.play("Shine");
  g.addComponent<SwitchWorldManager>();
  // A way forward waits for the unlock check, dark and untouchable; a way back is always open.
  if (forward) {
    collider.setEnabled(false);
    anim.setEnabled(false);
    face.color = eng::Color::black();
  }
  return g;
}

}  // namespace

eng::World::Template levelButtonTemplate() {
  return [](eng::World& world) -> eng::SceneObject& {
    eng::SceneObject& b = world.createObject("LevelButton");
    auto& face = sprite(world, "Face", b, {}, {kFaceSize, kFaceSize}, {0, 0, 0}, 0);
    face.object().localScale = {Map::kFaceScale, Map::kFaceScale, 1};
    label(world, "Number", b, "", kNumberHeight, {0, 0.02f, -0.02f});
    eng::Collider2D::circle(b, kButtonRadius);
    b.addComponent<Map>();
    return b;
  };
}

std::vector<eng::World::Template> starSlotTemplates() {
  const eng::Vec3 slots[3] = {{-0.23f, -0.33f, -0.01f}, {0, -0.38f, -0.01f}, {0.23f, -0.33f, -0.01f}};
  std::vector<eng::World::Template> templates;
  for (eng::Vec3 at : slots)
    templates.push_back([at](eng::World& world) -> eng::SceneObject& {
      eng::SceneObject& star = world.createObject("Star");
      star.localPosition = at;
      auto& r = star.addComponent<eng::SpriteRenderer>();
      r.size = {kStarSize, kStarSize};
      r.sortingOrder = 1;
      return star;
    });
  return templates;
}

// Made at the size a button at rest is drawn: the first world's smaller buttons get smaller pictures.
std::vector<eng::Sprite> levelButtonLooks(int world) {
  const eng::Vec3 scale = world == 1 ? DataLoader::kWorld1ButtonScale : eng::Vec3{1, 1, 1};
  const float across = std::max(scale.x, scale.y);
  return mapart::buttonLooks(world, kFaceSize * Map::kFaceScale * across, kStarSize * across);
}

eng::SceneObject& buildMarker(eng::World& world, float scale) {
  eng::SceneObject& marker = world.createObject("StarPoint");
  marker.localPosition = {0, 0, kMarkerDepth};
  marker.localScale = {scale, scale, 1};
  eng::SpriteRenderer& star = sprite(world, "Star", marker, mapart::marker(0.78f * scale), {0.78f, 0.78f}, {0, 0.619f, 0}, 5);
  auto& idle = star.object().addComponent<eng::Animation>();
  idle.addClip(markerIdle());
  sprite(world, "Shadow", marker, mapart::markerShadow(eng::Vec2{0.56f, 0.2f} * scale), {0.56f, 0.2f}, {0, 0.12f, 0.2f}, 4);
  return marker;
}

Gates buildGates(eng::World& world, int worldNumber, eng::Vec2 firstPlace, eng::Vec2 lastPlace, float cameraTop) {
  Gates gates;
  float forwardY = std::max(lastPlace.y + kGateAboveLast, cameraTop - kGateBelowTop);
  if (worldNumber < 5) gates.forward = &gate(world, worldNumber + 1, true, {0, forwardY});
  if (worldNumber > 1) {
    float x = firstPlace.x > 0 ? -1.2f : 1.2f;
    gates.back = &gate(world, worldNumber - 1, false, {x, std::max(firstPlace.y - 1.2f, -3.5f)});
  }
  return gates;
}

eng::SceneObject& buildFocus(eng::World& world) {
  eng::SceneObject& holder = world.createObject("MapFocus");
  eng::SceneObject& ring = world.createObject("FocusHighlight", &holder);
  auto& r = ring.addComponent<eng::SpriteRenderer>();
  r.sprite = mapart::focusRing(kFocusPicture);
  r.size = {1, 1};  // scaled to the stop
  r.sortingOrder = 3;  // over the buttons' stars, under the marker
  ring.localPosition = {0, 0, kMarkerDepth + 0.1f};
  ring.setActive(false);
  holder.addComponent<MapFocus>().Highlight = ring;
  return holder;
}

void buildSummit(eng::World& world, eng::Vec2 lastPlace) {
  eng::SceneObject& top = world.createObject("Summit");
  top.localPosition = {0, lastPlace.y + 1.9f, 8};
  auto& r = top.addComponent<eng::SpriteRenderer>();
  r.size = {3.2f, 2.4f};
  r.sprite = mapart::summit(r.size);
}

}  // namespace scenes::map
