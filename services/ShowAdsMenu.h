#pragma once
// The placement of an interstitial request.
enum class ShowAdsMenu { MainMenu = 0, Map, WorldSelect, Gameplay, Win, Lose, UpLevel, Pause, FreeCoin };

// The placement's name as it appears in logs ("Win", "UpLevel", ...).
const char* showAdsMenuName(ShowAdsMenu placement);
