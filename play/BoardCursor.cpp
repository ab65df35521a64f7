#include "play/BoardCursor.h"

#include "engine/world.h"
#include "play/GameController.h"

void BoardCursor::update() {
  const eng::Input& in = world().input();
  if (in.keyDown(eng::Key::Left)) move(-1, 0);
  if (in.keyDown(eng::Key::Right)) move(1, 0);
  if (in.keyDown(eng::Key::Up)) move(0, 1);
  if (in.keyDown(eng::Key::Down)) move(0, -1);
  if (in.keyDown(eng::Key::Space) || in.keyDown(eng::Key::Enter))
    if (GameController* controller = GameController::action.get()) controller->pressAtPlace(place);
}

void BoardCursor::move(int dx, int dy) {
  if (onBoard(place.x + dx, place.y + dy)) place = {place.x + dx, place.y + dy};
  if (eng::SceneObject* highlight = Highlight.get()) {
    highlight->localPosition = {float(place.x), float(place.y), highlight->localPosition.z};
    highlight->setActive(true);
  }
}
