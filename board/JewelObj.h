#pragma once
// The component on every jewel: its record, the match scan from a place, the rest test, and the life of
// the jewel (destruction, gathering, landing place, feedback animations, its power).
#include <string_view>
#include <vector>

#include "common/Jewel.h"
#include "common/Ulti.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
class SpriteRenderer;
class Animation;
}

class JewelObj : public eng::Component, public Falling {
 public:
  static constexpr float DROP_SPEED = 10.f;  // board units a second (GameController::DROP_SPEED)
  static constexpr float DELAY = 0.2f;  // first wait of the destruction routine
  static constexpr float GATHER_WAIT = 0.185f;
  static constexpr float GATHER_SLIDE = 0.2f;
  static constexpr float CRASH_LIFE = 1.0f;
  static constexpr float CRASH_DEPTH = -0.2f;

  Jewel jewel;
  eng::Ref<eng::SpriteRenderer> render;  // on the first child, which also carries the jewel's clips
  bool Checked = false;
  bool isMove = false;
  std::vector<eng::Ref<eng::SceneObject>> m_arrObjArrow;

  // Match scan (the lines this jewel's kind would make through Pos).
  JewelList GetLeft(eng::Vec2 Pos, int type) const;
  JewelList GetRight(eng::Vec2 Pos, int type) const;
  JewelList GetTop(eng::Vec2 Pos, int type) const;
  JewelList GetBot(eng::Vec2 Pos, int type) const;
  JewelList GetRow(eng::Vec2 Pos, int type, JewelObj* bonus) const;
  JewelList GetCollumn(eng::Vec2 Pos, int type, JewelObj* bonus) const;
  JewelList getList();
  int getListcount();
  void RuleChecker();
  void listProcess(const JewelList& list);

  // Lifecycle.
  void Destroy();
  void RemoveFromList(int x, int y);
  eng::Routine _Destroy();
  void JewelCrash();
  void ReGroup(eng::Vec2 pos);
  eng::Routine _ReGroup(eng::Vec2 pos);
  void getNewPosition();
  void SetBackAnimation(const eng::SceneObject& Obj);
  void Bounce();
  void JewelDisable();
  void JewelEnable();
  void JewelSuggesttion();
  void JewelStopSuggesttion();

  // Powers.
  void PowerProcess(int power);

  // Starts the fall to a board place, replacing a fall under way.
  void startFall(eng::Vec2 to);

  // What the fall tells the jewel.
  void fallStarted() override { isMove = true; }
  void fallLanded() override;
  bool touchableAfterFall() const override { return onTheBoard(); }
  void fallEnded() override { isMove = false; }

  bool onTheBoard() const;  // JewelGribScript holds this jewel at its JewelPosition
  eng::SceneObject* spriteObject() const;  // the first child
  eng::Animation* spriteAnimation() const;

 private:
  bool continuesLine(int x, int y, int type) const;
  // Visits the places continuing the line from Pos in direction (dx, dy), nearest first. The walk stops
  // at this jewel's own column (horizontal walks) or row (vertical walks).
  template <class Visit>
  void walkLine(eng::Vec2 Pos, int type, int dx, int dy, Visit&& visit) const;
  void playSpriteClip(std::string_view clip);
  bool destroying_ = false;
};
