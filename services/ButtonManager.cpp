/*
 * Both buttons call openStoreDetailsPage() directly, so they behave the same.
 */
#include "services/ButtonManager.h"

#include "services/StorePage.h"

void ButtonManager::OnClickButton_RateUs_SceneMain() { openStoreDetailsPage(); }
void ButtonManager::OnClickButton_RateUs_SceneGamePlay_Pause() { openStoreDetailsPage(); }
