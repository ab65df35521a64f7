// Every visual effect of play, each made from its template and removed after its time.
#include <cmath>
#include <string>

#include "board/GribManager.h"
#include "common/PlayMode.h"
#include "common/Ulti.h"
#include "engine/animation.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"

namespace {
// Makes the play effects from EffectTemplates and sets where, how deep and how long they show.
// spawnEffect gives the new object or null, and the timed effects are then placed and booked for
// destruction. Explosions, arrows and sparkles ask allowed() before spawning and report to shown()
// after, so the budget knows what is live. Flying effects turn world points into offsets from
// their parent's origin before the move starts.
constexpr float kArrowDepth = -2.2f;
constexpr float kBeamDepth = -0.22f;
constexpr float kThunderDepth = -0.4f;
constexpr float kMiniStarDepth = -2.2f;
constexpr float kCashDepth = -0.2f;
constexpr float kTurned = 90.f;

void placeAt(eng::SceneObject& object, float x, float y, float z) { object.setPosition({x, y, z}); }
}  // namespace

// Null for an index out of range or an empty template, so callers must test the result before
// using it. The object has no lifetime yet: whoever needs it gone books that.
eng::SceneObject* EffectSpawner::spawnEffect(int index, eng::SceneObject* under) {
  if (index < 0 || size_t(index) >= EffectTemplates.size() || !EffectTemplates[size_t(index)]) return nullptr;
  return &world().instantiate(EffectTemplates[size_t(index)], under);
}

// Without reduced flashes the budget is not asked and its counts stand still. With them each call
// is counted, so ask once per effect, right before making it.
bool EffectSpawner::allowed(FireworkBudget::Kind kind) { return !reducedFlashes || fireworks_.allow(kind); }

void EffectSpawner::shown(eng::SceneObject& effect) {
  if (reducedFlashes) fireworks_.track(effect);
}

// Places the mark in local coordinates under JewelCrashParent, so pos is a board place and not a
// world point. No removal is booked: the caller keeps the returned mark and destroys it.
eng::SceneObject* EffectSpawner::JewelCash(eng::Vec3 pos) {
  eng::SceneObject* cash = spawnEffect(JEWEL_CASH, JewelCrashParent.get());
  if (cash) cash->localPosition = {pos.x, pos.y, kCashDepth};
  return cash;
}

void EffectSpawner::boom(eng::Vec3 pos) {
  // A refusal by the budget drops only the picture; the sound below still plays.
  eng::SceneObject* fx = allowed(FireworkBudget::Kind::Explosion) ? spawnEffect(BOOM_FX, parent.get()) : nullptr;
  if (fx) {
    placeAt(*fx, pos.x, pos.y, pos.z);
    world().destroy(*fx, BOOM_TIME);
    shown(*fx);
  }
  if (SoundController::Sound) SoundController::Sound->Boom();
}

void EffectSpawner::Enchant(eng::SceneObject& obj) { spawnEffect(ENCHANT, &obj); }

void EffectSpawner::ThunderRow(eng::SceneObject& obj, int power) {
  eng::SceneObject* sprite = obj.child(0);
  // Hung under the jewel's first child when there is one, otherwise under the jewel itself. No
  // removal time is set, so the effect stays with the object it hangs on.
  eng::SceneObject* fx = spawnEffect(THUNDER_ROW, sprite ? sprite : &obj);
  if (fx && power == 3) fx->localRotation = kTurned;
  if (Timer* timer = Timer::timer.get()) timer->SpecialJewelMet(power);
}

void EffectSpawner::FireArrow(eng::Vec3 pos, bool c) {
  if (!allowed(FireworkBudget::Kind::Arrow)) return;
  eng::SceneObject* fx = spawnEffect(FIRE_ARROW, parent.get());
  if (!fx) return;
  placeAt(*fx, pos.x, pos.y, kArrowDepth);
  if (c) fx->localRotation = kTurned;
  world().destroy(*fx, FILEARROW_TIME);
  shown(*fx);
}

void EffectSpawner::Clock(eng::SceneObject& obj) {
  eng::SceneObject* sprite = obj.child(0);
  spawnEffect(CLOCK, sprite ? sprite : &obj);
}

void EffectSpawner::StarWinEffect(eng::Vec3 pos) {
  eng::SceneObject* fx = spawnEffect(STAR_WIN, parent.get());
  if (!fx) return;
  placeAt(*fx, pos.x, pos.y, fx->position().z);
  auto* StarEffectAnim = fx->getComponent<eng::Animation>();
  if (!StarEffectAnim) StarEffectAnim = &fx->addComponent<eng::Animation>();
  eng::Vec3 p = fx->localPosition;
  float s = fx->localScale.x;
  eng::Clip clip{"Startwin", STAR_WIN_TIME, false, {}, {}};
  // Over STAR_WIN_TIME the star grows from its present scale to 3 and slides to its parent's
  // origin in x and y. The start keys are read after placeAt, so the slide begins where the star
  // was placed.
  clip.curves.push_back({"", eng::AnimProperty::ScaleX, {{0, s}, {STAR_WIN_TIME, 3}}});
  clip.curves.push_back({"", eng::AnimProperty::ScaleY, {{0, s}, {STAR_WIN_TIME, 3}}});
  clip.curves.push_back({"", eng::AnimProperty::PosX, {{0, p.x}, {STAR_WIN_TIME, 0}}});
  clip.curves.push_back({"", eng::AnimProperty::PosY, {{0, p.y}, {STAR_WIN_TIME, 0}}});
  // Both keys hold the same depth, so z stays put while x and y move.
  clip.curves.push_back({"", eng::AnimProperty::PosZ, {{0, p.z}, {STAR_WIN_TIME, p.z}}});
  if (fx->child(0)) clip.curves.push_back({"0", eng::AnimProperty::Alpha, {{0, 1}, {STAR_WIN_TIME, 0}}});
  StarEffectAnim->setEnabled(true);
  StarEffectAnim->addClip(std::move(clip));
  StarEffectAnim->play("Startwin");
  world().destroy(*fx, STAR_WIN_TIME);
}

void EffectSpawner::cellCrash(int index, eng::Vec2 pos) {
  GribManager* grid = GribManager::cell.get();
  BoardPlace p = toPlace(pos);
  // onBoard is tested before GribCell is indexed; a place off the board, or an empty one, ends in
  // no effect.
  eng::SceneObject* cell = grid && onBoard(p.x, p.y) ? grid->GribCell[p.x][p.y].get() : nullptr;
  if (!cell) return;
  eng::SceneObject* fx = spawnEffect(index, parent.get());
  if (!fx) return;
  eng::Vec3 at = cell->position();
  placeAt(*fx, at.x, at.y, fx->position().z);
  world().destroy(*fx, ICECRASH_TIME);
}

void EffectSpawner::IceCrash(eng::Vec2 pos) { cellCrash(ICE_CRASH, pos); }
void EffectSpawner::LockCrash(eng::Vec2 pos) { cellCrash(LOCK_CRASH, pos); }

eng::SceneObject* EffectSpawner::MGE(eng::Vec3 pos, eng::Vec3 target) { return MGE(pos, target, kBeamDepth); }

eng::SceneObject* EffectSpawner::MGE(eng::Vec3 pos, eng::Vec3 target, float z) {
  if (SoundController::Sound) SoundController::Sound->Gun();
  eng::SceneObject* fx = spawnEffect(MAGIC_BEAM, parent.get());
  if (!fx) return nullptr;
  placeAt(*fx, pos.x, pos.y, z);
  // The beam is turned to face its target: from (0, 0) to (3, 3) gives 45 degrees, to (0, 3) gives
  // 90.
  fx->localRotation = eng::rad2deg(std::atan2(target.y - pos.y, target.x - pos.x));
  eng::Vec3 from = fx->localPosition;
  // The parent's origin in world space. Subtracting it makes the world target local: origin (1, 2)
  // and target (4, 6) give (3, 4). This holds only while the parent is neither scaled nor turned.
  eng::Vec3 to = fx->parent() ? fx->parent()->worldMatrix().apply({0, 0, 0}) : eng::Vec3{};
  Ulti::MoveTo(*fx, from.xy(), {target.x - to.x, target.y - to.y}, THUNDER_TIME, from.z);
  // Removal takes as long as the flight, so the beam goes as it arrives.
  world().destroy(*fx, THUNDER_TIME);
  return fx;
}

// The beam starts at the energy bar and flies to pos, with the gun sound of MGE.
void EffectSpawner::Thunder(eng::Vec3 pos) { MGE(energyWorldPosition(), pos, kThunderDepth); }

void EffectSpawner::ShowPar_Star(eng::Vec3 pos) {
  if (!allowed(FireworkBudget::Kind::Sparkle)) return;
  if (eng::SceneObject* fx = spawnEffect(STAR_PARTICLES, parent.get())) {
    placeAt(*fx, pos.x, pos.y, pos.z);
    world().destroy(*fx, STAR_PARTICLES_TIME);
    shown(*fx);
  }
}

void EffectSpawner::ScoreEff(int score, eng::Vec3 pos) {
  eng::SceneObject* fx = spawnEffect(SCORE_TEXT, parent.get());
  if (!fx) return;
  placeAt(*fx, pos.x, pos.y, fx->position().z);
  if (eng::SceneObject* label = fx->child(0))
    if (auto* text = label->getComponent<eng::TextMesh>()) text->text = std::to_string(score);
  world().destroy(*fx, SCORESHOW_TIME);
}

void EffectSpawner::MiniStar(eng::Vec3 startpos) {
  eng::SceneObject* fx = spawnEffect(MINI_STAR, objScreen.get());
  if (!fx) return;
  eng::Vec3 target = energyWorldPosition();
  // Both ends of the flight are world points, so both lose the parent's origin; shifting only one
  // would bend the path.
  eng::Vec3 origin = fx->parent() ? fx->parent()->worldMatrix().apply({0, 0, 0}) : eng::Vec3{};
  Ulti::MoveTo(*fx, {startpos.x - origin.x, startpos.y - origin.y}, {target.x - origin.x, target.y - origin.y},
               MINISTAR_TIME, kMiniStarDepth);
  world().destroy(*fx, MINISTAR_TIME);
}

// The red flash covers the whole window: none at all with reduced flashes.
void EffectSpawner::glass() {
  if (!isArcadeMode() || reducedFlashes) return;
  if (eng::Animation* flash = redglass.get()) {
    flash->setEnabled(true);
    flash->play("RedGlass");
  }
}
