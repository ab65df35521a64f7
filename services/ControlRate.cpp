/*
 * Both handlers click first; closing then deactivates the scene object that holds this component.
 */
#include "services/ControlRate.h"

#include "engine/scene_object.h"
#include "flow/SoundController.h"
#include "services/StorePage.h"

void ControlRate::ClickBtn_RateMapScene() {
  clickSound();
  openStoreDetailsPage();
}

void ControlRate::ClickBtn_Close() {
  clickSound();
  object().setActive(false);
}
