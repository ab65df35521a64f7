/*
 * Does the home screen's entry work and turns each back key press into a click on a panel's close
 * button or a quit. The order of the closeOnBack calls decides which shown panel is the top one,
 * since panels_ is searched from its end. closing_ links the presses: it is set by back and
 * cleared by update.
 */
#include "services/Home.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "flow/MusicController.h"
#include "services/GameConfig.h"

void Home::awake() {
  if (GameConfig* config = GameConfig::Instance()) {
    config->ShowInterstitialAds(ShowAdsMenu::MainMenu);
    config->GAnalytic_HitScreen();
  }
}

void Home::start() {
  if (MusicController* music = MusicController::Music.get()) music->BG_menu();
}

void Home::ExitOK() { world().requestQuit(); }

void Home::closeOnBack(eng::SceneObject& panel, eng::UiButton& closeButton) {
  panels_.push_back({eng::Ref<eng::SceneObject>(panel), eng::Ref<eng::UiButton>(closeButton)});
}

void Home::update() {
  // Cleared once the panel is hidden, so that after reopening the back key can close it again.
  if (closing_ && !closing_->activeInHierarchy()) closing_.reset();
  for (int i = world().input().keyPresses(eng::Key::Back); i > 0; --i) back();
}

// A panel still shrinking away from the last back key keeps the key: a second quick press neither closes it
// again nor quits.
void Home::back() {
  const Closable* top = topmostShown();
  if (!top) {
    ExitOK();
    return;
  }
  if (top->panel == closing_) return;
  closing_ = top->panel;
  if (eng::UiButton* close = top->close.get()) close->click();
}

const Home::Closable* Home::topmostShown() const {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if (it->panel && it->panel->activeInHierarchy()) return &*it;
  return nullptr;
}
