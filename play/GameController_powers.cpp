// The play controller: special jewels and their powers.
#include <cmath>
#include <vector>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/PlayMode.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/scope_guard.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"

namespace {
// One second is added per frame, so a time jewel gives at most 22 seconds.
constexpr int kTimeJewelFrames = 22;
// Bounds the random search in AddBonusPower, which would not end on a board with no suitable
// jewel.
constexpr int kBonusPowerTries = 62;

CellObj* cellAt(int x, int y) {
  GribManager* grid = GribManager::cell.get();
  return grid && onBoard(x, y) ? grid->GribCellObj[x][y].get() : nullptr;
}

JewelObj* jewelAt(int x, int y) {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  return spawner ? spawner->jewelAt(x, y) : nullptr;
}

// A place without a cell counts as plain, so this only turns down places whose cell has an effect.
bool onPlainCell(int x, int y) {
  CellObj* cell = cellAt(x, y);
  return !cell || cell->cell.CellEffect == 0;
}
}  // namespace

// Runs on after ReGroup has returned, so the place is passed by value. The spawner is looked up
// after the first wait and the new jewel's handle is resolved again after the second, since either
// may have gone in between.
eng::Routine GameController::SpawnJewelPower(int type, int power, eng::Vec2 pos) {
  co_await eng::WaitSeconds{SPECIAL_SPAWN_WAIT};
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!spawner) co_return;
  eng::Ref<eng::SceneObject> made = spawner->SpawnJewelPower(type, power, {pos.x, pos.y, 0});
  co_await eng::WaitSeconds{CHAIN_DELAY};
  if (eng::SceneObject* object = made.get()) {
    const JewelObj* jewel = object->getComponent<JewelObj>();
    // Touchable once it stands; a special jewel that is already falling waits for its landing.
    if (auto* collider = object->getComponent<eng::Collider2D>(); collider && jewel && !jewel->isMove && jewel->onTheBoard())
      collider->setEnabled(true);
  }
}

// The row (row = true) or column through `fixed`, skipping the firing jewel's own place.
void GameController::lightLine(bool row, int fixed, int skip) {
  dropjewel();
  if (SoundController::Sound) SoundController::Sound->Fire();
  // Targets are gathered first and hit afterwards. A jewel on a cell with an effect is therefore
  // judged while the effect is still there: the cell loses its effect but the jewel stays, even
  // though the cell may be plain a moment later.
  std::vector<eng::Ref<CellObj>> cells;
  JewelList jewels;
  int length = row ? kBoardColumns : kBoardRows;
  for (int i = 0; i < length; ++i) {
    // The skip index runs along the line: it is an x for a row and a y for a column.
    if (i == skip) continue;
    int x = row ? i : fixed;
    int y = row ? fixed : i;
    if (CellObj* cell = cellAt(x, y); cell && cell->cell.CellEffect > 0) cells.emplace_back(cell);
    if (JewelObj* jewel = jewelAt(x, y); jewel && jewel->jewel.JewelType != kStarJewelType && onPlainCell(x, y))
      jewels.emplace_back(jewel);
  }
  for (auto& cell : cells)
    if (CellObj* c = cell.get()) c->RemoveEffect();
  for (auto& jewel : jewels)
    if (JewelObj* j = jewel.get()) j->Destroy();
}

// The arguments change order here: PDestroyRow(3, 5) clears row 5 and skips x = 3.
void GameController::PDestroyRow(int _x, int y) { lightLine(true, y, _x); }
void GameController::PDestroyCollumn(int x, int _y) { lightLine(false, x, _y); }

// Hits the ring of up to eight places around (x, y); in the corner (0, 0) only three are on the
// board. The centre and the star are left alone, and cell effects play no part in the choice.
void GameController::PBoom(int x, int y) {
  dropjewel();
  for (int i = x - 1; i <= x + 1; ++i)
    for (int j = y - 1; j <= y + 1; ++j) {
      if (!onBoard(i, j) || (i == x && j == y)) continue;
      if (JewelObj* jewel = jewelAt(i, j); jewel && jewel->jewel.JewelType != kStarJewelType) jewel->Destroy();
    }
}

void GameController::PDestroyType(int type, eng::Vec3 pos) { startRoutine(DestroyType(type, pos), "DestroyType"); }

// NoSelect is shown for the whole run. The guard hides it when the coroutine's frame goes away,
// whether the routine reaches its end or is dropped during the wait.
eng::Routine GameController::DestroyType(int type, eng::Vec3 pos) {
  if (NoSelect) NoSelect->setActive(true);
  eng::ScopeGuard unblock{[this] {
    if (NoSelect) NoSelect->setActive(false);
  }};
  dropjewel();
  EffectSpawner* effects = EffectSpawner::effect.get();
  forEachColumnMajor([&](int x, int y) {
    JewelObj* jewel = jewelAt(x, y);
    if (!jewel || jewel->jewel.JewelType != type) return;
    // The effect needs the jewel's position, so it is started before the jewel is destroyed.
    if (effects) effects->MGE(pos, jewel->object().position());
    jewel->Destroy();
  });
  co_await eng::WaitSeconds{CHAIN_DELAY};
}

void GameController::PBonusTime() { startRoutine(TimeInc(), "TimeInc"); }

// One second onto the level clock, never past its full length; false once it is full (or the clock is gone),
// which ends the time jewel's and the revive's gifts of time.
bool GameController::addClockSecond() {
  Timer* timer = Timer::timer.get();
  if (!timer) return false;
  timer->GameTime += 1.f;
  // Reaching the full length exactly also counts as full. Half a second below it, the added second
  // overshoots, is cut back to the maximum and gives false.
  if (timer->GameTime < MAX_GAME_TIME) return true;
  timer->GameTime = MAX_GAME_TIME;
  return false;
}

// The first second is added before any wait, then one in each following frame, until the count is
// used up or addClockSecond reports false.
eng::Routine GameController::TimeInc() {
  for (int i = 0; i < kTimeJewelFrames; ++i) {
    if (!addClockSecond()) co_return;
    co_await eng::NextFrame{};
  }
}

// Draws random places until one holds an ordinary jewel without a power on a plain cell. If no
// draw succeeds, no power is given.
void GameController::AddBonusPower() {
  for (int i = 0; i < kBonusPowerTries; ++i) {
    int x = eng::random().range(0, kBoardColumns);
    int y = eng::random().range(0, kBoardRows);
    JewelObj* jewel = jewelAt(x, y);
    // The star never carries a power.
    if (!jewel || jewel->jewel.JewelType == kMagicJewelType || jewel->jewel.JewelType == kStarJewelType ||
        jewel->jewel.JewelPower != 0 || !onPlainCell(x, y))
      continue;
    // The upper bound is exclusive, so the + 1 lets COLLUMN_LIGHTING be drawn too.
    int power = eng::random().range(code(Power::ROW_LIGHTING), code(Power::COLLUMN_LIGHTING) + 1);
    jewel->jewel.JewelPower = power;
    if (EffectSpawner* effects = EffectSpawner::effect.get()) effects->ThunderRow(jewel->object(), power);
    return;
  }
}

// Outside Arcade this only arms the drop. In Arcade one target is hit: with isStar set, a jewel
// below the star; otherwise a random cell with an effect, or a jewel on a layered cell when no
// effects are left.
void GameController::DestroyRandom() {
  dropjewel();
  if (!isArcadeMode()) return;
  if (isStar) {
    BoardPlace p = toPlace(posUnderStar());
    JewelObj* jewel = jewelAt(p.x, p.y);
    // posUnderStar gives the star's own place when nothing lies below it, and this comparison
    // keeps the star from being destroyed.
    if (jewel && jewel != JewelStar.get()) {
      jewel->Destroy();
      thunderAtCell(p.x, p.y);
    }
    return;
  }
  std::vector<eng::Ref<CellObj>> cells = getListCellEffect();
  if (cells.empty()) {
    destroynotempty();
    return;
  }
  CellObj* cell = cells[size_t(eng::random().range(0, int(cells.size())))].get();
  if (!cell) return;
  BoardPlace p = toPlace(cell->cell.CellPosition);
  cell->RemoveEffect();
  thunderAtCell(p.x, p.y);
}

// Purely visual: when the effects, the grid or the cell object is absent, the hit itself still
// stands.
void GameController::thunderAtCell(int x, int y) {
  EffectSpawner* effects = EffectSpawner::effect.get();
  GribManager* grid = GribManager::cell.get();
  if (!effects || !grid || !onBoard(x, y)) return;
  if (eng::SceneObject* cell = grid->GribCell[x][y].get()) effects->Thunder(cell->position());
}
