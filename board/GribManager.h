#pragma once
// The board's cells: reads the level file into Map, makes the cells, borders and corners, and has the
// spawner fill the board.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/BoardCoords.h"
#include "common/Cell.h"
#include "common/RunState.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

class CellObj;

class GribManager : public eng::Component {
 public:
  static eng::Ref<GribManager> cell;
  static inline int& iCountReCreate = runState.iCountReCreate;

  Grid<eng::Ref<eng::SceneObject>> GribCell;
  Grid<eng::Ref<CellObj>> GribCellObj;
  eng::Ref<eng::SceneObject> GribParent;
  eng::World::Template CellTemplate;
  std::vector<eng::Sprite> CellSprite;    // entry CellType - 1: the cell's own picture per layer count
  std::vector<eng::Sprite> EffectSprite;  // entry CellEffect: the overlay (4 lock, 5 ice)
  std::array<eng::World::Template, 4> border;  // 0 bottom, 1 top, 2 left, 3 right side
  std::array<eng::World::Template, 8> corner;  // 0..3 outer TL, TR, BL, BR; 4..7 inner corners
  eng::Ref<eng::SceneObject> BorderParent;
  Grid<int> Map{};
  eng::Ref<eng::SceneObject> ObjTmp;
  eng::Ref<CellObj> cellscript;
  bool isBoardReady = false;  // the board was built and shown; play may open

  eng::Routine GribMapCreate(std::string MapName);
  // The level's codes, or nothing (and one log line) when the file is missing or broken.
  std::optional<Grid<int>> MapReader(const std::string& mapName);
  void GribCreate(const Grid<int>& map);
  void CellInstantiate(int x, int y, int type);
  Cell SetCell(int type, int x, int y) const;
  void BorderCreate(const Grid<int>& map);

  bool left(int x, int y) const;
  bool right(int x, int y) const;
  bool top(int x, int y) const;
  bool bot(int x, int y) const;
  bool topleft(int x, int y) const;
  bool topright(int x, int y) const;
  bool botleft(int x, int y) const;
  bool botright(int x, int y) const;

  void borderins(eng::SceneObject& cellObject, bool left, bool right, bool top, bool bot);
  void CornerOutChecker(eng::SceneObject& cellObject, bool topleft, bool topright, bool botleft, bool botright,
                        int x, int y);
  void boderInChecker(const Grid<int>& map, int x, int y);
  void EffectCrash(const Grid<int>& map);
  eng::Routine IENextLevel();

  // Whether every cell's type and effect has a picture in the sprite tables.
  std::optional<std::string> findCodeWithoutSprite(const Grid<int>& map) const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool open(int x, int y) const;  // off the board or a hole
  void placePiece(const eng::World::Template& piece, eng::Vec2 anchor);
  void LevelSkip();
  void openNextLevel();
  void hitPlayScreen();
};
