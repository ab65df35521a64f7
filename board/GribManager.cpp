/*
 * Builds the board of a level in stages spread over frames: read and check the map, make the
 * cells, frame them with borders and corners, lay the crash marks, then have the spawner fill in
 * jewels. The order matters, since borders are placed from the cell objects and the neighbour
 * tests read the stored Map. A map that fails its checks ends the build before any cell exists,
 * with the reason left in runState.levelError.
 */
#include "board/GribManager.h"

#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

eng::Ref<GribManager> GribManager::cell;

namespace {
constexpr int kMaxRedraws = 31;
}

void GribManager::awake() { cell = this; }

void GribManager::onDestroy() {
  // Clears the shared reference only if it still points here, so a manager that has since taken
  // over stays registered.
  if (cell == this) cell.reset();
}

// MapName is taken by value because a coroutine can outlive its caller's string. Both outcomes of
// the fill, a playable board or a skipped level, end in hitPlayScreen(); a refused map returns
// before it.
eng::Routine GribManager::GribMapCreate(std::string MapName) {
  iCountReCreate = 0;
  GribCell = {};
  std::optional<Grid<int>> map = MapReader(MapName);
  if (!map) co_return;  // the play controller leaves the scene
  Map = *map;
  co_await eng::EndOfFrame{};
  GribCreate(Map);
  co_await eng::EndOfFrame{};
  BorderCreate(Map);
  co_await eng::EndOfFrame{};
  EffectCrash(Map);
  co_await eng::WaitSeconds{1.0f};
  if (JewelSpawner* spawner = JewelSpawner::spawn.get()) spawner->JewelMapCreate(Map);
  co_await eng::EndOfFrame{};
  // The count starts at 0 for each build. Up to 30 redraws the board is accepted and its jewels
  // enabled; at 31 the level is skipped and isBoardReady is not set here.
  if (iCountReCreate < kMaxRedraws) {
    if (JewelSpawner* spawner = JewelSpawner::spawn.get()) spawner->EnableAllJewel();
    isBoardReady = true;
  } else {
    LevelSkip();
  }
  hitPlayScreen();
}

std::optional<Grid<int>> GribManager::MapReader(const std::string& mapName) {
  // Cleared first, so a message from an earlier level cannot outlive a successful read.
  runState.levelError.clear();
  auto refuse = [&](const std::string& why) -> std::optional<Grid<int>> {
    runState.levelError = eng::format("Level \"Maps/{}\" cannot be played: {}", mapName, why);
    eng::Log::error(runState.levelError);
    return std::nullopt;
  };
  std::optional<std::string> text = loadLevelText(mapName);
  if (!text) return refuse("the file is missing");
  LevelParse parsed = parseLevelText(*text);
  if (!parsed.map) return refuse(parsed.error);
  if (std::optional<std::string> missing = findCodeWithoutSprite(*parsed.map)) return refuse(*missing);
  return parsed.map;
}

// Returns a description of the first code that cannot be drawn, or nullopt when all can. Rows are
// searched from the top one, y = kBoardRows - 1, downwards.
std::optional<std::string> GribManager::findCodeWithoutSprite(const Grid<int>& map) const {
  for (int y = kBoardRows - 1; y >= 0; --y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      int code = map[x][y];
      if (code <= 0) continue;
      int type = cellTypeOfCode(code);
      int effect = cellEffectOfCode(code);
      // The type >= 1 test must come first, as type - 1 would otherwise wrap to a huge index. A
      // slot that exists but holds no sprite also counts as missing; effect 0 needs no picture.
      bool typeDrawn = type >= 1 && size_t(type - 1) < CellSprite.size() && CellSprite[size_t(type - 1)];
      bool effectDrawn = effect == 0 || (size_t(effect) < EffectSprite.size() && EffectSprite[size_t(effect)]);
      if (!typeDrawn || !effectDrawn) {
        // Pieces count from 1 at the top left: x = 0 in the top row is piece 1, and x = 0 in the
        // row below is kBoardColumns + 1.
        int piece = (kBoardRows - 1 - y) * kBoardColumns + x + 1;
        return eng::format("piece {} (row {}, column {}) holds the code {}, which has no cell picture", piece, y,
                           x, code);
      }
    }
  }
  return std::nullopt;
}

// No half-built board: back to the map, or, without one, out of the game loop.
void GribManager::GribCreate(const Grid<int>& map) {
  GribCellObj = {};
  int layered = 0;
  BoardEffects* effects = BoardEffects::listener.get();
  forEachColumnMajor([&](int x, int y) {
    int code = map[x][y];
    // Only cells with layers to clear hold the star back; a plain cell with a lock or ice (11..19) does not.
    if (code > 0 && cellTypeOfCode(code) >= 2) layered++;
    if (code > 0) CellInstantiate(x, y, code);
    if (effects) effects->crashMarkAt(x, y);
  });
  // Sent once after the whole pass, even when the count is 0.
  if (BoardEvents* events = BoardEvents::listener.get()) events->layeredCellsCounted(layered);
}

void GribManager::CellInstantiate(int x, int y, int type) {
  // Without a template the grid entries stay empty, and BorderCreate passes over such places.
  if (!CellTemplate) return;
  eng::SceneObject& object = world().instantiate(CellTemplate, GribParent.get());
  object.localPosition = {float(x), float(y), 0};
  ObjTmp = object;
  CellObj* script = object.getComponent<CellObj>();
  cellscript = script;
  if (script) {
    script->CellCode = type;
    script->cell = SetCell(type, x, y);
    script->SetSprite(script->cell.CellType - 1);
  }
  GribCell[x][y] = object;
  GribCellObj[x][y] = script;
}

Cell GribManager::SetCell(int type, int x, int y) const {
  Cell c;
  c.CellType = cellTypeOfCode(type);
  c.CellEffect = cellEffectOfCode(type);
  c.CellPosition = {float(x), float(y)};
  return c;
}

// Places off the board count as open, so cells at the edge get a border too. This reads the member
// Map rather than a parameter, so Map must be set before BorderCreate runs.
bool GribManager::open(int x, int y) const { return !onBoard(x, y) || Map[x][y] < 1; }
bool GribManager::left(int x, int y) const { return open(x - 1, y); }
bool GribManager::right(int x, int y) const { return open(x + 1, y); }
bool GribManager::top(int x, int y) const { return open(x, y + 1); }
bool GribManager::bot(int x, int y) const { return open(x, y - 1); }
bool GribManager::topleft(int x, int y) const { return open(x - 1, y + 1); }
bool GribManager::topright(int x, int y) const { return open(x + 1, y + 1); }
bool GribManager::botleft(int x, int y) const { return open(x - 1, y - 1); }
bool GribManager::botright(int x, int y) const { return open(x + 1, y - 1); }

void GribManager::BorderCreate(const Grid<int>& map) {
  forEachColumnMajor([&](int x, int y) {
    if (map[x][y] < 1) {
      // An empty place draws only the inner corners where neighbouring cells meet around it;
      // straight borders and outer corners belong to the cells.
      boderInChecker(map, x, y);
      return;
    }
    eng::SceneObject* cellObject = GribCell[x][y].get();
    if (!cellObject) return;
    borderins(*cellObject, left(x, y), right(x, y), top(x, y), bot(x, y));
    CornerOutChecker(*cellObject, topleft(x, y), topright(x, y), botleft(x, y), botright(x, y), x, y);
  });
}

void GribManager::placePiece(const eng::World::Template& piece, eng::Vec2 anchor) {
  if (!piece) return;
  eng::SceneObject& object = world().instantiate(piece, BorderParent.get());
  // The template's own position serves as an offset from the anchor, so each piece carries its
  // placement relative to the cell.
  object.localPosition = object.localPosition + eng::Vec3{anchor.x, anchor.y, 0};
  ObjTmp = object;
}

void GribManager::borderins(eng::SceneObject& cellObject, bool l, bool r, bool t, bool b) {
  eng::Vec2 at = cellObject.localPosition.xy();
  if (l) placePiece(border[2], at);
  if (r) placePiece(border[3], at);
  if (t) placePiece(border[1], at);
  if (b) placePiece(border[0], at);
}

void GribManager::CornerOutChecker(eng::SceneObject& cellObject, bool tl, bool tr, bool bl, bool br, int x,
                                   int y) {
  eng::Vec2 at = cellObject.localPosition.xy();
  // An outer corner needs both sides and the diagonal between them open. A lone cell gets all
  // four; with a neighbour on its left, it gets neither left corner.
  if (top(x, y) && tl && left(x, y)) placePiece(corner[0], at);
  if (top(x, y) && tr && right(x, y)) placePiece(corner[1], at);
  if (bot(x, y) && bl && left(x, y)) placePiece(corner[2], at);
  if (bot(x, y) && br && right(x, y)) placePiece(corner[3], at);
}

// Tests each pair of a horizontal and a vertical neighbour, so one empty place can receive up to
// four inner corners. With cells at (2, 4) and (3, 3), the empty place (3, 4) puts corner[6] at
// (2, 3).
void GribManager::boderInChecker(const Grid<int>& map, int x, int y) {
  auto hasCell = [&](int cx, int cy) { return onBoard(cx, cy) && map[cx][cy] > 0; };
  auto fx = float(x), fy = float(y);
  if (hasCell(x - 1, y) && hasCell(x, y - 1)) placePiece(corner[6], {fx - 1, fy - 1});
  if (hasCell(x - 1, y) && hasCell(x, y + 1)) placePiece(corner[4], {fx - 1, fy});
  if (hasCell(x + 1, y) && hasCell(x, y - 1)) placePiece(corner[7], {fx, fy - 1});
  if (hasCell(x + 1, y) && hasCell(x, y + 1)) placePiece(corner[5], {fx, fy});
}

// Unlike the pass in GribCreate, which covers every place, this one makes marks only under cells.
void GribManager::EffectCrash(const Grid<int>& map) {
  BoardEffects* effects = BoardEffects::listener.get();
  if (!effects) return;
  forEachColumnMajor([&](int x, int y) {
    if (map[x][y] > 0) effects->crashMarkAt(x, y);
  });
}

eng::Routine GribManager::IENextLevel() {
  co_await eng::WaitSeconds{0.2f};
  openNextLevel();
}
