/*
 * Creates jewels and keeps the two grids that tell which jewel stands at which place. A board is
 * filled column by column from the bottom up, and the kind draw relies on that order to avoid
 * ready-made lines. If the board has no move, the ordinary jewels are thrown away and drawn again:
 * within a limit for the first fill, without one in the respawn routine. Jewels with a power and
 * stars survive such a redraw, so the refill touches only empty places.
 */
#include "board/JewelSpawner.h"

#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "common/PlayMode.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/scope_guard.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

eng::Ref<JewelSpawner> JewelSpawner::spawn;

namespace {
constexpr int kMaxKindDraws = 101;
// Counted against the shared iCountReCreate: starting from 0, the 31st failed board raises it to
// 31 and ends the attempts.
constexpr int kMaxRedraws = 30;

// The row of the highest locked cell of column x, or -1 when the column has no lock.
int highestLockRow(int x) {
  GribManager* grid = GribManager::cell.get();
  if (!grid) return -1;
  for (int y = kBoardRows - 1; y >= 0; --y)
    if (CellObj* c = grid->GribCellObj[x][y].get(); c && c->cell.CellEffect == kCellEffectLock) return y;
  return -1;
}

// Without play rules wired, any board counts as playable.
bool boardHasMove() {
  BoardEvents* events = BoardEvents::listener.get();
  return !events || events->boardHasMove();
}

bool isStar(const JewelObj& jewel) { return jewel.jewel.JewelType == kStarJewelType; }
}  // namespace

void JewelSpawner::awake() {
  spawn = this;
  for (auto& list : prespawnlist) list.clear();
}

void JewelSpawner::onDestroy() {
  // Only the current holder clears the reference, so a spawner that has already taken its place
  // stays registered.
  if (spawn == this) spawn.reset();
}

int JewelSpawner::kindCount() { return isArcadeMode() ? 6 : 7; }

JewelObj* JewelSpawner::jewelAt(int x, int y) const {
  return onBoard(x, y) ? JewelGribScript[x][y].get() : nullptr;
}

// Draws boards until one has a move or the limit is passed; in the latter case the last board
// stays in the grids and the caller has to deal with it. The counter is not reset here.
void JewelSpawner::JewelMapCreate(const Grid<int>& Map) {
  for (;;) {
    JewelGrib = {};
    JewelGribScript = {};
    for (int x = 0; x < kBoardColumns; ++x) {
      // Places below the highest lock stay empty: a lock in row 4 starts the fill at row 4. A
      // column without a lock gives -1, raised to row 0.
      int b = std::max(0, highestLockRow(x));
      for (int y = b; y < kBoardRows; ++y)
        if (Map[x][y] > 0) RJewelInstantiate(x, y);
    }
    if (boardHasMove()) return;
    GribManager::iCountReCreate++;
    if (GribManager::iCountReCreate > kMaxRedraws) return;
    // The objects must be destroyed before the next round resets the grids, or they would stay in
    // the world with no entry pointing to them.
    RemakeGrib();
  }
}

// Registers the jewel before its kind is set and overwrites the entry at the place, so callers
// check the bounds and remove an old object first. An object without a JewelObj is returned
// unregistered.
eng::SceneObject& JewelSpawner::makeJewel(const eng::World::Template& from, int x, int y) {
  eng::SceneObject& object = world().instantiate(from, JewelParent.get());
  ObjTmp = object;
  if (JewelObj* jewel = object.getComponent<JewelObj>()) {
    JewelScript = jewel;
    registerAt(object, *jewel, x, y);
  }
  return object;
}

void JewelSpawner::registerAt(eng::SceneObject& object, JewelObj& jewel, int x, int y) {
  JewelGrib[x][y] = object;
  JewelGribScript[x][y] = jewel;
}

// A kind outside the sprite table leaves the picture as it is.
void JewelSpawner::setKindSprite(JewelObj& jewel, int kind) const {
  if (eng::SpriteRenderer* r = jewel.render.get(); r && kind >= 0 && size_t(kind) < JewelSprite.size())
    r->sprite = JewelSprite[size_t(kind)];
}

eng::SceneObject* JewelSpawner::RJewelInstantiate(int x, int y) {
  if (!JewelObject || !onBoard(x, y)) return nullptr;
  eng::SceneObject& object = makeJewel(JewelObject, x, y);
  object.localPosition = {float(x), float(y), 0};
  // Scale 0 keeps the jewel unseen, so boards that are drawn and rejected do not show.
  if (eng::SceneObject* sprite = object.child(0)) sprite->localScale = {0, 0, 1};
  if (JewelObj* jewel = object.getComponent<JewelObj>()) {
    int kind = randomjewel(x, y);
    setKindSprite(*jewel, kind);
    jewel->jewel.JewelPosition = {float(x), float(y)};
    jewel->jewel.JewelType = kind;
  }
  return &object;
}

// Draws a kind that makes no line of three with the two jewels to the left or the two below. With
// kinds 2, 2 on the left, a drawn 2 is rejected. Places above and to the right are not looked at,
// since a fresh fill has not reached them yet.
int JewelSpawner::randomjewel(int x, int y) {
  auto kindAt = [this](int cx, int cy) -> int {
    JewelObj* j = jewelAt(cx, cy);
    // An empty place gives -1, which matches no drawn kind.
    return j ? j->jewel.JewelType : -1;
  };
  for (int draw = 0; draw < kMaxKindDraws; ++draw) {
    int kind = eng::random().range(0, kindCount());
    if (x >= 2 && kindAt(x - 1, y) == kind && kindAt(x - 2, y) == kind) continue;
    if (y >= 2 && kindAt(x, y - 1) == kind && kindAt(x, y - 2) == kind) continue;
    return kind;
  }
  // Each direction rules out one kind at most, so running out of draws is very unlikely; kind 0 is
  // then taken even if it makes a line.
  return 0;
}

// Plays the enable clip on ordinary jewels and rebuilds listSpecialJewel from those with a power,
// which Respawn checks afterwards.
void JewelSpawner::EnableAllJewel() {
  listSpecialJewel.clear();
  forEachColumnMajor([&](int x, int y) {
    JewelObj* jewel = jewelAt(x, y);
    if (!jewel || isStar(*jewel)) return;
    if (jewel->jewel.JewelPower == 0)
      jewel->JewelEnable();
    else if (jewel->jewel.JewelPower > 0)
      listSpecialJewel.emplace_back(jewel);
  });
}

eng::SceneObject* JewelSpawner::JewelInstantiate(int x, int y) {
  if (!JewelObject || !onBoard(x, y)) return nullptr;
  eng::SceneObject& object = makeJewel(JewelObject, x, y);
  // The place is added to the position the object was created with, so an offset in the template
  // is kept in x and y. The kind below is drawn freely and may complete a line.
  object.localPosition = object.localPosition + eng::Vec3{float(x), float(y), 0};
  object.localPosition.z = 0;
  if (JewelObj* jewel = object.getComponent<JewelObj>()) {
    int kind = eng::random().range(0, kindCount());
    setKindSprite(*jewel, kind);
    jewel->jewel.JewelPosition = {float(x), float(y)};
    jewel->jewel.JewelType = kind;
  }
  return &object;
}

eng::SceneObject* JewelSpawner::SpawnJewelPower(int type, int power, eng::Vec3 pos) {
  BoardPlace p = toPlace(pos);
  if (!onBoard(p.x, p.y)) return nullptr;
  const eng::World::Template& from = type == kMagicJewelType ? JewelColor : JewelObject;
  if (!from) return nullptr;
  // The old object has to go before makeJewel overwrites its entry.
  if (eng::SceneObject* old = JewelGrib[p.x][p.y].get()) world().destroy(*old);
  eng::SceneObject& object = makeJewel(from, p.x, p.y);
  object.localPosition = {float(p.x), float(p.y), pos.z};
  JewelObj* jewel = object.getComponent<JewelObj>();
  if (!jewel) return &object;
  if (eng::SpriteRenderer* r = jewel->render.get()) r->setEnabled(true);
  // The magic jewel comes from its own template and keeps that picture.
  if (type != kMagicJewelType) setKindSprite(*jewel, type);
  jewel->jewel.JewelPosition = {float(p.x), float(p.y)};
  jewel->jewel.JewelType = type;
  jewel->jewel.JewelPower = power;
  if (auto* collider = object.getComponent<eng::Collider2D>()) collider->setEnabled(false);
  if (BoardEffects* effects = BoardEffects::listener.get()) effects->specialJewelMade(object, power);
  return &object;
}

void JewelSpawner::SpawnStar(eng::Vec2 pos) {
  BoardPlace p = toPlace(pos);
  if (!onBoard(p.x, p.y) || !Star) return;
  if (JewelGribScript[p.x][p.y])
    if (eng::SceneObject* old = JewelGrib[p.x][p.y].get()) world().destroy(*old);
  eng::SceneObject& object = world().instantiate(Star, JewelParent.get());
  object.setName("JewelStar");
  object.localPosition = {pos.x, pos.y, 0};
  if (eng::SceneObject* picture = object.child(0)) picture->setActive(false);
  ObjTmp = object;
  JewelObj* star = object.getComponent<JewelObj>();
  JewelScript = star;
  if (!star) return;
  // The position is stored as given, while the grids use the place derived from it. The kind is
  // not set here, so it has to come from the template or the starPlaced listener.
  star->jewel.JewelPosition = pos;
  registerAt(object, *star, p.x, p.y);
  if (BoardEvents* events = BoardEvents::listener.get()) events->starPlaced(*star);
  if (eng::SceneObject* fly = StarEffect.get()) fly->setActive(true);
}

// Sees registered jewels only. A falling jewel counts because getNewPosition enters it at its
// landing place before the fall starts; one destroyed in its fall has left the grid.
bool JewelSpawner::CheckIsJewelsMoving() const {
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      if (JewelObj* j = jewelAt(x, y); j && j->isMove) return true;
  return false;
}

// Removes ordinary jewels and the prespawned objects; stars and jewels with a power keep their
// places.
void JewelSpawner::RemakeGrib() {
  forEachColumnMajor([&](int x, int y) {
    JewelObj* jewel = jewelAt(x, y);
    if (!jewel || isStar(*jewel) || jewel->jewel.JewelPower != 0) return;
    world().destroy(jewel->object());
    JewelGribScript[x][y].reset();
    JewelGrib[x][y].reset();
  });
  for (auto& list : prespawnlist) {
    for (auto& o : list)
      if (eng::SceneObject* object = o.get()) world().destroy(*object);
    list.clear();
  }
}

void JewelSpawner::fillColumnsFromHighestLock() {
  GribManager* grid = GribManager::cell.get();
  if (!grid) return;
  for (int x = 0; x < kBoardColumns; ++x) {
    int b = std::max(0, highestLockRow(x));
    for (int y = b; y < kBoardRows; ++y)
      if (grid->Map[x][y] > 0 && !JewelGribScript[x][y]) RJewelInstantiate(x, y);
  }
}

eng::Routine JewelSpawner::Respawn() {
  if (m_bIsRespawning) co_return;  // the one under way goes on
  m_bIsRespawning = true;
  // The guard clears the flag on every way out, also when the routine is stopped during a wait and
  // its frame is destroyed.
  eng::ScopeGuard done{[this] { m_bIsRespawning = false; }};
  for (;;) {
    RemakeGrib();
    fillColumnsFromHighestLock();
    // Hands control back between attempts, as this loop has no limit on redraws.
    co_await eng::WaitSeconds{0.1f};
    if (boardHasMove()) break;
  }
  EnableAllJewel();
  co_await eng::WaitSeconds{0.4f};
  reopenAfterRespawn();
  // Kept jewels can end up in a line, because randomjewel ignores what lies above and to the
  // right. The loop runs over a copy, so a rule check that changes listSpecialJewel cannot upset
  // it.
  for (auto& special : JewelList(listSpecialJewel))
    if (JewelObj* jewel = special.get()) jewel->RuleChecker();
}

JewelList JewelSpawner::GetListSpecialJewels() const {
  JewelList list;
  forEachColumnMajor([&](int x, int y) {
    JewelObj* jewel = jewelAt(x, y);
    if (!jewel || isStar(*jewel)) return;
    int power = jewel->jewel.JewelPower;
    // Time jewels are left out here, although listSpecialJewel includes them.
    if (power > 0 && power != Power::TIME) list.emplace_back(jewel);
  });
  return list;
}

// Searches the whole grid rather than trusting the jewel's own JewelPosition, as onTheBoard does.
bool JewelSpawner::CheckJewelBelongList(const JewelObj* obj) const {
  if (!obj) return false;
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      if (JewelGribScript[x][y] == obj) return true;
  return false;
}

void JewelSpawner::reopenAfterRespawn() {
  if (LevelEvents* level = LevelEvents::listener.get()) level->respawnFinished();
}
