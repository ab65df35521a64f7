#pragma once
// The game's own icon, for the desktop's menus, the task bar and the window: the golden star above a row of
// three jewels on a night-blue tile with a gold rim.
#include "engine/image.h"

namespace content {

// Square, px across, transparent around the tile. Below 32 px the jewels go and the star fills the tile, so
// the smallest sizes still read. A size of 0 or less gives an empty image.
eng::Image drawAppIcon(int px);

}  // namespace content
