/*
 * Joins jewel lists and moves board objects in two ways. A fall is a routine that changes the
 * position frame by frame and reports its stages to the object's Falling component, while the
 * MoveTo variants all build a two-key animation clip through slide and return at once.
 */
#include "common/Ulti.h"

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/interface_ref.h"
#include "engine/scope_guard.h"
#include "engine/world.h"

// Reversing l1 makes one continuous line when both lists run outward from the bonus: {a, b} and
// {c, d} around m give b, a, m, c, d.
JewelList Ulti::ListPlus(const JewelList& l1, const JewelList& l2, eng::Ref<JewelObj> bonus) {
  JewelList out;
  out.reserve(l1.size() + l2.size() + 1);
  for (auto it = l1.rbegin(); it != l1.rend(); ++it) out.push_back(*it);
  if (bonus.id()) out.push_back(bonus);  // the id alone: the jewel's class is the board's
  out.insert(out.end(), l2.begin(), l2.end());
  return out;
}

namespace {

constexpr float kLandingTolerance = 0.1f;
constexpr float kSettleWait = 0.2f;

eng::InterfaceRef<Falling> fallingOf(const eng::SceneObject& obj) {
  for (const auto& c : obj.components())
    if (auto* falling = dynamic_cast<Falling*>(c.get()); falling && c->alive()) return {*c, *falling};
  return {};
}

void slide(eng::SceneObject& obj, eng::Vec2 from, eng::Vec2 to, float duration, const float* z) {
  auto* anim = obj.getComponent<eng::Animation>();
  if (!anim) anim = &obj.addComponent<eng::Animation>();
  anim->setEnabled(true);
  // A zero or negative duration puts both keys at time 0, so the clip has no length.
  float end = duration > 0 ? duration : 0.f;
  eng::Clip clip{"Moveto", end, false, {}, {}};
  clip.curves.push_back({"", eng::AnimProperty::PosX, {{0, from.x}, {end, to.x}}});
  clip.curves.push_back({"", eng::AnimProperty::PosY, {{0, from.y}, {end, to.y}}});
  // Without z there is no depth curve, which leaves the object's depth to itself.
  if (z) clip.curves.push_back({"", eng::AnimProperty::PosZ, {{0, *z}, {end, *z}}});
  clip.curves.push_back({"", eng::AnimProperty::Enabled, {{0, 1}, {end, 0}}});
  anim->addClip(std::move(clip));
  anim->play("Moveto");
}

}  // namespace

eng::Routine Ulti::IEDrop(eng::Ref<eng::SceneObject> obj, eng::Vec2 NewPos, float speed) {
  eng::SceneObject* o = obj.get();
  if (!o) co_return;
  eng::InterfaceRef<Falling> jewel = fallingOf(*o);
  eng::Ref<eng::Collider2D> collider = o->getComponent<eng::Collider2D>();
  if (collider) collider->setEnabled(false);
  if (jewel) jewel->fallStarted();
  // Runs on every way out, also when the object disappears in mid-fall, so each fallStarted is
  // matched by a fallEnded and the board does not go on counting as moving.
  eng::ScopeGuard ended{[jewel] {
    if (jewel) jewel->fallEnded();
  }};
  eng::World& world = o->world();

  // The reference is tested again after each frame because the object may be destroyed while the
  // routine waits. The last step may stop up to 0.1 above the target or overshoot it, and the
  // assignment after the loop corrects both. An object already at or below its target skips the
  // loop and lands at once.
  while (obj && obj->localPosition.y - NewPos.y > kLandingTolerance) {
    obj->localPosition.y -= speed * world.time().smoothDelta;
    co_await eng::NextFrame{};
  }
  if (!obj) co_return;
  obj->localPosition = {NewPos.x, NewPos.y, 0};
  if (jewel) jewel->fallLanded();
  co_await eng::WaitSeconds{kSettleWait};
  // Touchable again only while still on the board: a jewel matched on landing is already leaving it.
  if (collider && jewel && jewel->touchableAfterFall()) collider->setEnabled(true);
}

void Ulti::MoveTo(eng::SceneObject& obj, eng::Vec2 NewPos, float duration) {
  obj.setActive(true);
  slide(obj, obj.localPosition.xy(), NewPos, duration, nullptr);
}

void Ulti::MoveTo(eng::SceneObject& obj, eng::Vec2 NewPos, float duration, float z) {
  slide(obj, obj.localPosition.xy(), NewPos, duration, &z);
}

void Ulti::MoveTo(eng::SceneObject& obj, eng::Vec2 startpos, eng::Vec2 NewPos, float duration, float z) {
  slide(obj, startpos, NewPos, duration, &z);
}

eng::Rect Ulti::RectTransformToScreenSpace(const eng::SceneObject& rectObject, eng::Vec2 layoutSize) {
  eng::Affine m = rectObject.worldMatrix();
  eng::Vec3 p = m.apply({0, 0, 0});
  eng::Vec2 s = m.scale();
  return {p.x, p.y, layoutSize.x * s.x, layoutSize.y * s.y};
}
