/*
 * Turns the rate menu's buttons into store visits or a hidden menu; the never button also stores 1
 * under KEY_NEVER_RATE before hiding.
 */
#include "services/MenuRate.h"

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "services/StorePage.h"

void MenuRate::OnClickBtnYes() { openStoreDetailsPage(); }
void MenuRate::OnClickBtnYesMapScene() { openStoreDetailsPage(); }

void MenuRate::OnClickBtnNerver() {
  eng::prefs().setInt(KEY_NEVER_RATE, 1);
  hide();
}

void MenuRate::OnClickBtnNo() { hide(); }
void MenuRate::OnClickBtnClose() { hide(); }

void MenuRate::hide() { object().setActive(false); }
