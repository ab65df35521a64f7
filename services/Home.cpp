#include "services/Home.h"

#include "engine/world.h"

void Home::ExitOK() { world().requestQuit(); }

void Home::update() {
  if (world().input().backDown) ExitOK();
}
