/*
 * Builds the save text of a level record, spelling its lock as a word.
 */
#include "common/Player.h"

#include "engine/format.h"

std::string Player::ToSaveString() const {
  return eng::format("{},{},{},{},", Locked ? "True" : "False", Stars, HightScore, Background);
}
