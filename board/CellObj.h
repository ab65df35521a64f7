#pragma once
// One board cell: its record, its layer picture, the lock or ice overlay (first child) and the
// "CellChangeSprite" animation.
#include "common/Cell.h"
#include "engine/component.h"

class CellObj : public eng::Component {
 public:
  int CellCode = 0;
  Cell cell;

  void SetSprite(int type);
  void setChilEffectSprite(int celleffect);
  void SetSpriteEvent();  // called by "CellChangeSprite" at its key frame
  void runAnim();
  void CelltypeProcess();  // a jewel was destroyed on this cell: peel one layer
  void RemoveEffect();     // a hit: the lock or ice goes
};
