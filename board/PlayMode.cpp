/*
 * Reads the shared mode number; any value other than 1 gives false.
 */
#include "board/PlayMode.h"

#include "flow/PLayerInfo.h"

bool isArcadeMode() { return PLayerInfo::MODE == 1; }
