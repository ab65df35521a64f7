#pragma once
// Joining two records texts, as when two copies of the game save their whole lists, each loaded at its own map
// visit: record by record, a level is open when either has it open, with the more stars and the better best.
// Progress only grows, so the order the copies save in does not matter and neither loses a win.
#include <string>
#include <string_view>

#include "common/Player.h"

struct JoinedRecords {
  std::string text;
  bool storedDamaged = false;  // the stored text had damage (RecordsReader), now repaired
};

// `mine` as it stands when nothing is stored; no more records than there are levels.
JoinedRecords joinRecordTexts(std::string_view stored, std::string_view mine);

// The record's saved form (as ToSaveString) appended to out, without a text of its own: a list is 2500 of them.
void appendSavedRecord(std::string& out, const Player& record);
