#pragma once
// The mode of the level being played (PLayerInfo::MODE): Arcade 1, Classic 0.
bool isArcadeMode();
