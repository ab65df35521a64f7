/*
 * Runs the generic menu buttons. Panels are found by position in the object tree: the button's
 * parent carries the show animation, and its grandparent is what a swap hides. Closing starts the
 * reversed animation and a timed routine that hides the menu afterwards. The fresh start is the
 * one handler that touches saved data, and it resets stored and in-memory progress together.
 */
#include "services/TheButtonManager.h"

#include "engine/animation.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_backup.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/MusicController.h"
#include "flow/SoundController.h"
#include "services/DemoControllerBtn.h"
#include "services/MailLink.h"
#include "services/StorePage.h"

namespace {

void show(eng::SceneObject* object, bool on) {
  if (object) object->setActive(on);
}

// What the store held in memory goes with it: the level records are read again at the next map visit.
void forgetLoadedProgress() {
  // Deleting the preferences alone would leave these values in memory, still describing the old
  // progress.
  DataLoader::MyData.clear();
  DataLoader::m_iCurrentLevel = 0;
  DataLoader::m_iLastLevelOffline = 0;
}

}  // namespace

void closeWithAnimation(TheButtonManager& onButton, eng::SceneObject* objMenu) {
  clickSound();
  eng::SceneObject* panel = onButton.object().parent();
  auto* animation = panel ? panel->getComponent<eng::Animation>() : nullptr;
  // Speed -1 plays the clip backwards; a missing panel, animation component or clip only leaves a
  // debug line, and the menu is still hidden after the delay.
  if (!animation || !animation->play(onButton.showAnimation, -1.f))
    eng::Log::debug(eng::format("\"{}\" closes without its show animation", objMenu ? objMenu->name() : "?"));
  // Started on the button's component, so the wait belongs to the button rather than to the menu
  // it hides.
  onButton.startRoutine(onButton.IEDeactiveObj(objMenu, TheButtonManager::kCloseSeconds), "IEDeactiveObj");
}

eng::Routine TheButtonManager::IEDeactiveObj(eng::Ref<eng::SceneObject> objMenu, float seconds) {
  co_await eng::WaitSeconds{seconds};
  // The menu is looked up through its Ref only after the wait, and show() ignores null.
  show(objMenu.get(), false);
}

void TheButtonManager::OnClickButton_OpenMenu(eng::SceneObject* objMenu) {
  clickSound();
  show(objMenu, true);
}

void TheButtonManager::OnClickButton_Close(eng::SceneObject* objMenu) { closeWithAnimation(*this, objMenu); }

void TheButtonManager::OnClickButton_OpenAndClose(eng::SceneObject* objMenuOpen) {
  clickSound();
  show(objMenuOpen, true);
  // Two levels up from the button: its parent is the panel, and the object around that is hidden.
  // A button without either level hides nothing.
  eng::SceneObject* panel = object().parent();
  show(panel ? panel->parent() : nullptr, false);
}

// The platform has no achievements or leaderboards: these buttons only click.
void TheButtonManager::OnClickButton_Main_Archiverment() { clickSound(); }
void TheButtonManager::OnCliCkButton_Main_LeadBoard() { clickSound(); }

void TheButtonManager::OnClickButton_Main_MoreGame() {
  clickSound();
  openMoreGames();
}

void TheButtonManager::OnClickButton_Main_ExitGame() {
  clickSound();
  openAdsGame();  // its No button quits
}

void TheButtonManager::OnClickButton_Main_Report() {
  clickSound();
  openFeedbackMail("[Error] from Brightmoor", "Write your error here: ");
}

void TheButtonManager::OnClickButton_Main_Rate() {
  clickSound();
  openStoreDetailsPage();
}

void TheButtonManager::OnClickButton_Map_Rate() { OnClickButton_Main_Rate(); }

void TheButtonManager::OnClickButton_Main_Restone() {
  clickSound();
  // Has to precede deleteAll, which leaves nothing to copy. A failed backup is logged and the
  // fresh start goes on.
  eng::PrefsBackup backup = eng::backUpPrefs(eng::prefs());
  if (backup.ok) eng::Log::info(eng::format("Progress backed up to {} before the fresh start", backup.path));
  else eng::Log::warning(eng::format("No backup before the fresh start: {}", backup.why));
  eng::prefs().deleteAll();
  forgetLoadedProgress();
  // The switches are gone, so music and effects are on again.
  if (auto* music = MusicController::Music.get()) music->MusicON();
  if (auto* sound = SoundController::Sound.get()) sound->SoundON();
  world().setTimeScale(1);
  world().loadScene("HomeScene");
}

// The leading "::" picks the free function; without it the member would call itself endlessly.
std::string TheButtonManager::MyEscapeURL(const std::string& text) { return ::MyEscapeURL(text); }
