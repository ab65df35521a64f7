/*
 * Flies a picture of the star to the real star's place and then reveals the real one. FlyIn times
 * the stages, while update does the moving, and they share X, Y and actived. For the first second
 * the target is the origin; after that update takes the star's current place, until FlyIn shows
 * the star's picture and destroys this object.
 */
#include "play/StarMove.h"

#include <cmath>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/world.h"
#include "play/GameController.h"

namespace {
constexpr float kFlyToOrigin = 1.0f;
constexpr float kChase = 0.75f;
}  // namespace

void StarMove::onEnable() { startRoutine(FlyIn(), "FlyIn"); }

eng::Routine StarMove::FlyIn() {
  X = 0;
  Y = 0;
  co_await eng::WaitSeconds{kFlyToOrigin};
  actived = true;
  co_await eng::WaitSeconds{kChase};
  if (eng::SceneObject* star = world().find("JewelStar"))
    if (eng::SceneObject* picture = star->child(0)) picture->setActive(true);
  world().destroy(object());
}

void StarMove::update() {
  if (actived) {
    GameController* controller = GameController::action.get();
    JewelSpawner* spawner = JewelSpawner::spawn.get();
    JewelObj* star = controller ? controller->JewelStar.get() : nullptr;
    if (star && spawner) {
      // The target is read anew each frame, so the flight follows a star that falls meanwhile and
      // sets an axis going again after it had landed.
      BoardPlace p = toPlace(star->jewel.JewelPosition);
      if (eng::SceneObject* at = onBoard(p.x, p.y) ? spawner->JewelGrib[p.x][p.y].get() : nullptr) {
        eng::Vec3 target = at->position();
        X = target.x;
        Y = target.y;
      }
    }
  }
  if (X != -1) MoveToX(X);
  if (Y != -1) MoveToY(Y);
}

void StarMove::MoveToX(float x) { stepToward(object().localPosition.x, x, SPEED_X, X); }

void StarMove::MoveToY(float y) { stepToward(object().localPosition.y, y, SPEED_Y, Y); }

// One frame's step of `value` toward `target`; within the snap distance it lands there and the chase along
// this axis ends (its target set back to -1).
void StarMove::stepToward(float& value, float target, float speed, float& chase) {
  float step = speed * world().time().smoothDelta;
  // With a step of 0.1 from 1.0 toward 0, the value falls to about 0.1, is then within 0.15 and is
  // set to exactly 0.
  if (std::fabs(value - target) > SNAP) {
    value += value < target ? step : -step;
  } else {
    value = target;
    chase = -1;
  }
}
