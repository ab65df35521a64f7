/*
 * Gives each placement a fixed log name. The switch has no default, so compilers can warn about an
 * unhandled placement; a value outside the enum ends at "Unknown".
 */
#include "services/ShowAdsMenu.h"

const char* showAdsMenuName(ShowAdsMenu placement) {
  switch (placement) {
    case ShowAdsMenu::MainMenu: return "MainMenu";
    case ShowAdsMenu::Map: return "Map";
    case ShowAdsMenu::WorldSelect: return "WorldSelect";
    case ShowAdsMenu::Gameplay: return "Gameplay";
    case ShowAdsMenu::Win: return "Win";
    case ShowAdsMenu::Lose: return "Lose";
    case ShowAdsMenu::UpLevel: return "UpLevel";
    case ShowAdsMenu::Pause: return "Pause";
    case ShowAdsMenu::FreeCoin: return "FreeCoin";
  }
  return "Unknown";
}
