#pragma once
// Score, combo and energy of play, the score / level / best texts, and every visual effect.
#include <vector>

#include "board/BoardEvents.h"
#include "common/BoardCoords.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "play/FireworkBudget.h"

namespace eng {
class Animation;
class UiImage;
class UiText;
}

class EffectSpawner : public eng::Component, public BoardEffects {
 public:
  // Indices of EffectTemplates (entry 3 is not used).
  enum Template {
    JEWEL_CASH = 0, BOOM_FX = 1, ENCHANT = 2, SCORE_TEXT = 4, THUNDER_ROW = 5, FIRE_ARROW = 6, CLOCK = 7,
    STAR_WIN = 8, ICE_CRASH = 9, LOCK_CRASH = 10, MAGIC_BEAM = 11, MINI_STAR = 12, STAR_PARTICLES = 13,
    TEMPLATE_COUNT = 14
  };
  static constexpr float BOOM_TIME = 0.5f;
  static constexpr float ICECRASH_TIME = 0.5f;
  static constexpr float SCORESHOW_TIME = 0.5f;
  static constexpr float THUNDER_TIME = 0.4f;
  static constexpr float FILEARROW_TIME = 0.4f;
  static constexpr float MINISTAR_TIME = 1.2f;
  static constexpr float STAR_PARTICLES_TIME = 1.5f;
  static constexpr float STAR_WIN_TIME = 1.0f;

  static eng::Ref<EffectSpawner> effect;

  eng::Ref<eng::SceneObject> parent;
  std::vector<eng::World::Template> EffectTemplates;
  eng::Ref<eng::Animation> redglass;
  Grid<eng::Ref<eng::SceneObject>> JewelCrashArray;
  eng::Ref<eng::SceneObject> JewelCrashParent;
  eng::Ref<eng::UiText> level;
  eng::Ref<eng::UiText> best;
  eng::Ref<eng::UiText> Score;
  eng::Ref<eng::UiImage> Energy;
  float REFRESH_COMBO_TIME = 2.0f;
  int ComboCount = 0;
  int ThunderCount = 0;
  int PowerCount = 0;
  float ComboCountdown = 0;
  float EnergyStack = 0;
  bool isEnergyInc = false;
  float duration = 0.5f;
  eng::Ref<eng::SceneObject> objScreen;
  std::vector<eng::World::Template> arrPrefExpEffCrash;  // crash effect of kinds 0..5
  // For players sensitive to flashing light (the comfort switch, read as the level starts): no red flash,
  // and fewer fireworks (FireworkBudget).
  bool reducedFlashes = false;

  // Score and combo.
  void ScoreInc(eng::Vec3 pos);
  void ContinueCombo();
  void ComBoInc();
  eng::Routine ComboTick();
  void BonusEffect();
  void EnergyInc();
  eng::Routine IEEnergyInc();
  void SetScore(int64_t _score);
  eng::Routine CountTo(int64_t target);
  void SetLevel(int lv);
  void SetBest(int bestscore);
  void ScoreEff(int score, eng::Vec3 pos);
  void MiniStar(eng::Vec3 startpos);

  // Effects.
  eng::SceneObject* JewelCash(eng::Vec3 pos);
  void boom(eng::Vec3 pos);
  void Enchant(eng::SceneObject& obj);
  void ThunderRow(eng::SceneObject& obj, int power);
  void FireArrow(eng::Vec3 pos, bool c);
  void Clock(eng::SceneObject& obj);
  void StarWinEffect(eng::Vec3 pos);
  void IceCrash(eng::Vec2 pos);
  void LockCrash(eng::Vec2 pos);
  eng::SceneObject* MGE(eng::Vec3 pos, eng::Vec3 target);
  eng::SceneObject* MGE(eng::Vec3 pos, eng::Vec3 target, float z);
  void Thunder(eng::Vec3 pos);
  void ShowPar_Star(eng::Vec3 pos);
  void glass();

  // What the board shows through the effect spawner.
  void crashMarkAt(int x, int y) override;
  void jewelCrashed(int kind, eng::Vec3 at) override;
  void jewelScored(eng::Vec3 at) override;
  void comboKept() override;
  void specialJewelMade(eng::SceneObject& jewel, int power) override;
  void timeJewelMade(eng::SceneObject& jewel) override;
  void cellEffectRemoved(const Cell& cell) override;

  // The energy bar's position in world space (the target of mini stars and thunder).
  eng::Vec3 energyWorldPosition() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::SceneObject* spawnEffect(int index, eng::SceneObject* under);
  void cellCrash(int index, eng::Vec2 pos);
  // Whether an effect of this kind may show now: always, unless the flashes are reduced.
  bool allowed(FireworkBudget::Kind kind);
  void shown(eng::SceneObject& effect);

  FireworkBudget fireworks_;
};
