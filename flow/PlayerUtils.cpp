#include "flow/PlayerUtils.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "flow/RecordsMerge.h"
#include "flow/RecordsReader.h"
#include "services/GameConfig.h"

namespace {

std::vector<std::string> splitOnCommas(const std::string& text) {
  std::vector<std::string> pieces;
  pieces.reserve(size_t(std::count(text.begin(), text.end(), ',')) + 1);
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    pieces.emplace_back(text, start, comma - start);
    start = comma + 1;
  }
  pieces.emplace_back(text, start);
  return pieces;
}

// A damaged text is the only trace of what it lost: before a save replaces it, the newest is kept as found.
void keepDamaged(const std::string& stored) {
  eng::Prefs& prefs = eng::prefs();
  if (prefs.getString(PlayerUtils::KEY_DATA_DAMAGED, "") == stored) return;
  prefs.setString(PlayerUtils::KEY_DATA_DAMAGED, stored);
  eng::Log::warning(
      eng::format("The damaged level records are kept as they were under \"{}\"", PlayerUtils::KEY_DATA_DAMAGED));
}

}  // namespace

void PlayerUtils::Save(const std::vector<Player>& list) {
  // A list that was never loaded (or lost records) would store less than the player has.
  if (list.size() < size_t(GameConfig::LEVEL_MAX)) {
    eng::Log::error(eng::format("The level records are not saved: the list holds {} of the {} records",
                                list.size(), GameConfig::LEVEL_MAX));
    return;
  }
  data.clear();
  data.reserve(list.size() * 16);
  for (const Player& record : list) appendSavedRecord(data, record);
  Store(data);
}

void PlayerUtils::Store(const std::string& text) {
  // Joined once with what this process sees; joined again in the write only if another process stored
  // something else meanwhile.
  std::string seen = eng::prefs().getString(KEY_DATA, "");
  JoinedRecords joined = joinRecordTexts(seen, text);
  if (joined.storedDamaged) keepDamaged(seen);
  eng::prefs().updateString(KEY_DATA, [seen = std::move(seen), joined = std::move(joined.text),
                                       text](std::optional<std::string_view> stored) {
    std::string_view now = stored.value_or("");
    return now == seen ? joined : joinRecordTexts(now, text).text;
  });
}

std::string PlayerUtils::whyUnreadable() {
  switch (eng::prefs().storedType(KEY_DATA)) {
    case eng::Prefs::Stored::Nothing: return "missing";
    case eng::Prefs::Stored::Int:
    case eng::Prefs::Stored::Float: return "stored as a number";
    case eng::Prefs::Stored::Unreadable: return {};
    case eng::Prefs::Stored::Text: break;
  }
  std::string text = eng::prefs().getString(KEY_DATA, "");
  if (text.empty()) return kEmptyRecords;
  RecordsReader reader(text);
  for (int i = 0; i < GameConfig::LEVEL_MAX && !reader.anyRecordRead(); ++i) reader.next();
  return reader.anyRecordRead() ? std::string() : "without a single record";
}

std::vector<Player> PlayerUtils::Load() {
  std::string text = eng::prefs().getString(KEY_DATA, "");
  dataSplit = splitOnCommas(text);
  RecordsReader reader(text);
  std::vector<Player> list;
  list.reserve(GameConfig::LEVEL_MAX);
  for (int i = 0; i < GameConfig::LEVEL_MAX; ++i) {
    p = reader.next();
    p.Level = i + 1;
    p.Name = std::to_string(p.Level);
    // Level 1 is always open, and a level is open once the level before it has a star, whatever was stored.
    if (i == 0 || list.back().Stars >= 1) p.Locked = false;
    if (!p.Locked && p.Stars == 0) DataLoader::m_iLastLevelOffline = DataLoader::m_iCurrentLevel = p.Level;
    list.push_back(p);
  }
  if (DataLoader::m_iLastLevelOffline == 0) DataLoader::m_iLastLevelOffline = GameConfig::LEVEL_MAX;
  if (DataLoader::m_iCurrentLevel == 0) DataLoader::m_iCurrentLevel = GameConfig::LEVEL_MAX;
  if (reader.damaged()) eng::Log::warning(reader.damageReport());
  return list;
}
