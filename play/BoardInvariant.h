#pragma once
// The board's bookkeeping rules, checked by tests and by the debug flag every frame: each jewel in
// JewelGribScript has its JewelPosition at its place and JewelGrib holds its object; no jewel stands
// on a hole; no jewel stands in two places.
#include <optional>
#include <string>

// nullopt when the board is sound (or there is no board), else the first broken rule.
std::optional<std::string> checkBoardInvariant();

// Debug flag: when on, the play controller checks the board every frame and logs the first breach.
void setBoardInvariantChecks(bool on);
bool boardInvariantChecks();
