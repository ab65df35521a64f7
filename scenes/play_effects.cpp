/*
 * Builds the factories that create the play effects as scene objects. Each template, when called
 * with a world, makes an object, gives most of them a sprite through picture(), and starts a clip
 * through playOnce() where the effect moves or fades by itself. burst() and mark() produce
 * templates from parameters, while the effects with their own layout have a function each. The two
 * public functions put them in vectors whose index selects the effect, so the order of entries
 * matters.
 */
#include "scenes/play_effects.h"

#include "content/effect_art.h"
#include "content/jewel_marks.h"
#include "engine/animation.h"
#include "engine/format.h"
#include "engine/sprite_renderer.h"
#include "play/EffectSpawner.h"
#include "scenes/board_art.h"

namespace scenes {
namespace {

using eng::AnimProperty;
constexpr int kPx = kCellPixels;

// The sorting order decides what covers what: marks use 11, plain effects the default 30, and the
// beam, score, star glow and mini star rise from 35 to 50.
eng::SpriteRenderer& picture(eng::SceneObject& object, eng::Sprite sprite, eng::Vec2 size, int order = 30) {
  auto& r = object.addComponent<eng::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.sortingOrder = order;
  return r;
}

// A clip that plays once as soon as the effect exists.
void playOnce(eng::SceneObject& object, eng::Clip clip) {
  auto& anim = object.addComponent<eng::Animation>();
  // Copied before the clip is moved away, since play() needs the name afterwards.
  std::string name = clip.name;
  anim.addClip(std::move(clip));
  anim.play(name);
}

// Scales both axes over the whole length, but keeps full opacity for the first half and fades only
// in the second. With length 1, alpha is 1 until 0.5 and reaches 0 at 1.
eng::Clip growAndFade(float length, float fromScale, float toScale) {
  eng::Clip clip{"Play", length, false, {}, {}};
  clip.curves.push_back({"", AnimProperty::ScaleX, {{0, fromScale}, {length, toScale}}, eng::Ease::Out});
  clip.curves.push_back({"", AnimProperty::ScaleY, {{0, fromScale}, {length, toScale}}, eng::Ease::Out});
  clip.curves.push_back({"", AnimProperty::Alpha, {{0, 1}, {length * 0.5f, 1}, {length, 0}}});
  return clip;
}

// The scales multiply the size: the boom, 3.2 wide with scales 0.4 to 1.1, grows from 1.28 to
// 3.52.
eng::World::Template burst(std::string name, std::function<eng::Image()> draw, float size, float life,
                           float fromScale, float toScale) {
  // Captures by value, because the template is called long after these arguments are gone. The
  // name serves both the object and its sprite key, so two bursts with different drawings need
  // different names.
  return [=](eng::World& world) -> eng::SceneObject& {
    eng::SceneObject& fx = world.createObject(name);
    picture(fx, boardSprite("fx/" + name, draw), {size, size});
    playOnce(fx, growAndFade(life, fromScale, toScale));
    return fx;
  };
}

// A mark that stays on a special jewel: lies just in front of the jewel's picture.
eng::World::Template mark(std::string name, std::function<eng::Image()> draw, bool pulsing) {
  return [=](eng::World& world) -> eng::SceneObject& {
    eng::SceneObject& fx = world.createObject(name);
    fx.localPosition = {0, 0, -0.05f};
    picture(fx, boardSprite("fx/" + name, draw), {1, 1}, 11);
    if (pulsing) {
      eng::Clip glow{"Glow", 1.0f, true, {}, {}};
      // Ends at the alpha it began with, 0.6, so one round runs into the next without a jump.
      glow.curves.push_back({"", AnimProperty::Alpha, {{0, 0.6f}, {0.5f, 1}, {1, 0.6f}}});
      playOnce(fx, std::move(glow));
    }
    return fx;
  };
}

// Has no picture or clip; the template yields a bare object.
eng::SceneObject& jewelCash(eng::World& world) { return world.createObject("JewelCash"); }

// The backing and the text share a child object, with the text one sorting step higher so that it
// is drawn over its backing.
eng::SceneObject& scoreText(eng::World& world) {
  eng::SceneObject& fx = world.createObject("ScoreEff");
  fx.localPosition = {0, 0, -1};
  eng::SceneObject& label = world.createObject("Text", &fx);
  picture(label, boardSprite("fx/scoreBacking", kPx, kPx / 2, [] { return content::drawScoreBacking(kPx, kPx / 2); }),
          {0.9f, 0.45f}, 40);
  auto& text = label.addComponent<eng::TextMesh>();
  text.height = 0.36f;
  text.outline = eng::Color{0, 0, 0, 0.7f};
  text.sortingOrder = 41;
  eng::Clip rise{"Rise", EffectSpawner::SCORESHOW_TIME, false, {}, {}};
  // The path "0" addresses the label, the only child, where "" means the animated object itself.
  // The label rises by 0.6 while the position of the root stays free for placing the effect.
  rise.curves.push_back({"0", AnimProperty::PosY, {{0, 0}, {EffectSpawner::SCORESHOW_TIME, 0.6f}}, eng::Ease::Out});
  playOnce(fx, std::move(rise));
  return fx;
}

eng::SceneObject& fireArrow(eng::World& world) {
  eng::SceneObject& fx = world.createObject("FireArrow");
  eng::Sprite arrow = boardSprite("fx/fireArrow", kPx * 8, kPx, [] { return content::drawFireArrow(kPx * 8, kPx); });
  // Keeps the 8:1 shape of the drawing (7.6 / 0.95), so the arrow is not distorted once it is
  // fully stretched.
  picture(fx, arrow, {7.6f, 0.95f});
  eng::Clip sweep{"Sweep", EffectSpawner::FILEARROW_TIME, false, {}, {}};
  // Stretches the width from 1.14 (0.15 of 7.6) to full in the first quarter second; the fade
  // begins only then, so the clip must last longer than 0.25.
  sweep.curves.push_back({"", AnimProperty::ScaleX, {{0, 0.15f}, {0.25f, 1}}, eng::Ease::Out});
  sweep.curves.push_back({"", AnimProperty::Alpha, {{0, 1}, {0.25f, 1}, {EffectSpawner::FILEARROW_TIME, 0}}});
  playOnce(fx, std::move(sweep));
  return fx;
}

// The picture sits on a child, and no clip is attached: nothing here moves, fades or ends the
// glow.
eng::SceneObject& starWin(eng::World& world) {
  eng::SceneObject& fx = world.createObject("StarWinEffect");
  fx.localPosition = {0, 0, -2.5f};
  eng::SceneObject& glow = world.createObject("Picture", &fx);
  picture(glow, boardSprite("fx/starWin", kPx * 2, kPx * 2, [] { return content::drawStarWin(kPx * 2); }), {2, 2}, 45);
  return fx;
}

eng::SceneObject& magicBeam(eng::World& world) {
  eng::SceneObject& fx = world.createObject("MagicBeam");
  eng::Sprite beam =
      boardSprite("fx/magicBeam", kPx * 2, kPx / 2, [] { return content::drawMagicBeam(kPx * 2, kPx / 2); });
  // The same 4:1 shape as the drawing, two cells by half a cell; a change to one size needs the
  // other changed too.
  picture(fx, beam, {1.4f, 0.35f}, 35);
  return fx;
}

eng::SceneObject& miniStar(eng::World& world) {
  eng::SceneObject& fx = world.createObject("MiniStar");
  eng::Sprite star = boardSprite("fx/miniStar", kPx / 2, kPx / 2, [] { return content::drawMiniStar(kPx / 2); });
  picture(fx, star, {0.35f, 0.35f}, 50);
  return fx;
}

}  // namespace

std::vector<eng::World::Template> effectTemplates() {
  // Sized first and then filled by enum value, so an entry without an assignment stays a
  // default-constructed template instead of shifting those after it.
  std::vector<eng::World::Template> t(EffectSpawner::TEMPLATE_COUNT);
  t[EffectSpawner::JEWEL_CASH] = jewelCash;
  t[EffectSpawner::BOOM_FX] = burst("Boom", [] { return content::drawBoom(kPx * 3); }, 3.2f,
                                    EffectSpawner::BOOM_TIME, 0.4f, 1.1f);
  t[EffectSpawner::ENCHANT] = mark("Enchant", [] { return content::drawEnchantGlow(kPx); }, true);
  t[EffectSpawner::SCORE_TEXT] = scoreText;
  t[EffectSpawner::THUNDER_ROW] = mark("ThunderRow", [] { return content::drawThunderRow(kPx); }, true);
  t[EffectSpawner::FIRE_ARROW] = fireArrow;
  t[EffectSpawner::CLOCK] = mark("Clock", [] { return content::drawClockMark(kPx); }, false);
  t[EffectSpawner::STAR_WIN] = starWin;
  t[EffectSpawner::ICE_CRASH] = burst("IceCrash", [] { return content::drawIceShards(kPx); }, 1.2f,
                                      EffectSpawner::ICECRASH_TIME, 0.8f, 1.4f);
  // Shares ICECRASH_TIME with the ice crash, so changing that constant alters both.
  t[EffectSpawner::LOCK_CRASH] = burst("LockCrash", [] { return content::drawLockPieces(kPx); }, 1.2f,
                                       EffectSpawner::ICECRASH_TIME, 0.8f, 1.4f);
  t[EffectSpawner::MAGIC_BEAM] = magicBeam;
  t[EffectSpawner::MINI_STAR] = miniStar;
  t[EffectSpawner::STAR_PARTICLES] = burst("StarParticles", [] { return content::drawStarParticles(kPx); }, 1.3f,
                                           EffectSpawner::STAR_PARTICLES_TIME, 0.7f, 1.3f);
  return t;
}

std::vector<eng::World::Template> crashTemplates() {
  std::vector<eng::World::Template> t;
  // The index in the vector is the kind. Each closure keeps its own copy of kind, and the number
  // in the name gives each crash a sprite key of its own, "fx/Crash0" to "fx/Crash5".
  for (int kind = 0; kind < 6; ++kind)
    t.push_back(burst(eng::format("Crash{}", kind), [kind] { return content::drawCrash(kind, kPx); }, 1.3f, 1.0f,
                      0.6f, 1.4f));
  return t;
}

}  // namespace scenes
