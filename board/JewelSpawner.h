#pragma once
// Owns the jewels on the board: the two jewel grids, the templates and kind sprites, the first fill,
// single jewels on demand (refill, special jewel, star) and the rebuild when no move is left.
#include <array>
#include <vector>

#include "common/BoardCoords.h"
#include "common/Ulti.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

class JewelObj;

class JewelSpawner : public eng::Component {
 public:
  static eng::Ref<JewelSpawner> spawn;

  Grid<eng::Ref<eng::SceneObject>> JewelGrib;
  Grid<eng::Ref<JewelObj>> JewelGribScript;  // the authoritative record of which jewel stands where
  eng::Ref<eng::SceneObject> JewelParent;
  eng::World::Template JewelObject;  // ordinary jewel: JewelObj + collider; first child = sprite object
  std::vector<eng::Sprite> JewelSprite;  // entry k: kind k (at least 7)
  eng::World::Template Star;
  eng::Ref<eng::SceneObject> StarEffect;  // the star's fly-in (StarMove), shown by SpawnStar
  eng::World::Template JewelColor;        // the magic jewel, kind 8
  eng::Ref<eng::SceneObject> NoSelect;
  eng::Ref<eng::SceneObject> ObjTmp;
  eng::Ref<JewelObj> JewelScript;
  std::array<std::vector<eng::Ref<eng::SceneObject>>, kBoardColumns> prespawnlist;
  bool m_bIsRespawning = false;
  JewelList listSpecialJewel;

  void JewelMapCreate(const Grid<int>& Map);
  eng::SceneObject* RJewelInstantiate(int x, int y);
  int randomjewel(int x, int y);
  void EnableAllJewel();
  eng::SceneObject* JewelInstantiate(int x, int y);
  eng::SceneObject* SpawnJewelPower(int type, int power, eng::Vec3 pos);
  void SpawnStar(eng::Vec2 pos);
  bool CheckIsJewelsMoving() const;

  // The rebuild when no move is left: awaited by the no-move check, run (and stopped) with the spawner.
  eng::Routine Respawn();
  void RemakeGrib();

  JewelList GetListSpecialJewels() const;
  bool CheckJewelBelongList(const JewelObj* obj) const;

  // Ordinary kinds of the mode: 6 in Arcade, 7 in Classic.
  static int kindCount();
  JewelObj* jewelAt(int x, int y) const;  // nullptr off the board or where none stands

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::SceneObject& makeJewel(const eng::World::Template& from, int x, int y);
  void registerAt(eng::SceneObject& object, JewelObj& jewel, int x, int y);
  void setKindSprite(JewelObj& jewel, int kind) const;
  void fillColumnsFromHighestLock();
  void reopenAfterRespawn();  // clock running again, blocker and banner hidden
};
