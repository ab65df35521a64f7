#pragma once
// The pause, win and lose panels over a level: while one is up it takes the banner's place and carries the
// promotion panel.

void panelOverPlayShown();
// `bannerBack` false: a menu panel still under it keeps the banner's place until that panel closes.
void panelOverPlayHidden(bool bannerBack = true);
