#pragma once
// The saved form of the level records: the whole list as one text under "DATA" (four fields per record, each
// followed by a comma), and reading it back into LEVEL_MAX records with the unlock rule. Make a fresh one for
// every save and every load.
#include <string>
#include <string_view>
#include <vector>

#include "common/Player.h"

class PlayerUtils {
 public:
  static constexpr const char* KEY_DATA = "DATA";
  // The last damaged text saved over, kept as it was found.
  static constexpr const char* KEY_DATA_DAMAGED = "DATA_DAMAGED";

  std::string data;                    // the text being built
  std::vector<std::string> dataSplit;  // the pieces of the text being read
  Player p;                            // the record being built

  // Stores every record of the list, in order, under "DATA", joined with what another copy of the game may
  // have stored meanwhile (Store). A list shorter than LEVEL_MAX is refused with one log line.
  void Save(const std::vector<Player>& list);
  // Stores a records text under "DATA" joined (joinRecordTexts), in the write's own transaction, with the text
  // stored then; a damaged text replaced is kept first under KEY_DATA_DAMAGED.
  static void Store(const std::string& text);
  // LEVEL_MAX records from "DATA"; also sets the frontier statics of DataLoader. Damaged records read as
  // defaults (RecordsReader), with one log line for the whole load.
  std::vector<Player> Load();
  // Why the stored records cannot be read at all ("missing", "empty", ...); empty when they can, or when the
  // store could not be asked.
  static std::string whyUnreadable();
  static constexpr const char* kEmptyRecords = "empty";
};
