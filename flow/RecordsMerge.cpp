/*
 * Reads two saved record lists in step, one RecordsReader on each, and writes the merged records
 * back in the same comma-separated form. Once one list has ended, the other's remaining records
 * are carried over unjoined.
 */
#include "flow/RecordsMerge.h"

#include <algorithm>
#include <charconv>

#include "flow/RecordsReader.h"
#include "services/GameConfig.h"

void appendSavedRecord(std::string& out, const Player& record) {
  out += record.Locked ? "True," : "False,";
  // The longest 32-bit int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[16];
  for (int value : {record.Stars, record.HightScore, record.Background}) {
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
    out += ',';
  }
}

namespace {
Player joinRecords(const Player& mine, const Player& stored) {
  // Starting from mine settles the fields not joined below: Background, for one, is mine even when
  // stored differs.
  Player joined = mine;
  joined.Locked = mine.Locked && stored.Locked;
  joined.Stars = std::max(mine.Stars, stored.Stars);
  joined.HightScore = std::max(mine.HightScore, stored.HightScore);
  return joined;
}
}  // namespace

JoinedRecords joinRecordTexts(std::string_view stored, std::string_view mine) {
  if (stored.empty()) return {std::string(mine), false};
  RecordsReader ours(mine), theirs(stored);
  JoinedRecords joined;
  joined.text.reserve(std::max(mine.size(), stored.size()));
  for (int i = 0; i < GameConfig::LEVEL_MAX && !(ours.atEnd() && theirs.atEnd()); ++i) {
    bool oursHere = !ours.atEnd(), theirsHere = !theirs.atEnd();
    Player o = ours.next(), t = theirs.next();
    appendSavedRecord(joined.text, oursHere && theirsHere ? joinRecords(o, t) : oursHere ? o : t);
  }
  joined.storedDamaged = theirs.damaged();
  return joined;
}
