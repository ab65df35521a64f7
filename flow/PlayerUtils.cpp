#include "flow/PlayerUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "services/GameConfig.h"

namespace {

constexpr int kDefaultBackground = 2;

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

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<bool> parseBool(std::string_view s) {
  if (equalsIgnoringCase(s, "true")) return true;
  if (equalsIgnoringCase(s, "false")) return false;
  return std::nullopt;
}

// Plain decimal digits with an optional minus; anything else, or a value beyond int, is not a number.
std::optional<int> parseDecimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

// Counts the pieces that could not be read as written; the first one is named in the log line.
struct PlayerUtils::Damage {
  int count = 0;
  int firstLevel = 0;
  const char* firstField = "";
  std::string firstPiece;

  void note(int level, const char* field, std::string_view piece) {
    if (count++ > 0) return;
    firstLevel = level;
    firstField = field;
    firstPiece = piece;
  }
  void report() const {
    if (count == 0) return;
    eng::Log::warning(eng::format(
        "The saved level records have {} damaged piece(s), read as defaults; the first is {} of level {}: \"{}\"",
        count, firstField, firstLevel, firstPiece));
  }
};

void PlayerUtils::Save(const std::vector<Player>& list) {
  // A list that was never loaded (or lost records) would store less than the player has.
  if (list.size() < size_t(GameConfig::LEVEL_MAX)) {
    eng::Log::error(eng::format("The level records are not saved: the list holds {} of the {} records",
                                list.size(), GameConfig::LEVEL_MAX));
    return;
  }
  data.clear();
  data.reserve(list.size() * 16);
  for (const Player& record : list) data += record.ToSaveString();
  eng::prefs().setString(KEY_DATA, data);
}

std::vector<Player> PlayerUtils::Load() {
  dataSplit = splitOnCommas(eng::prefs().getString(KEY_DATA, ""));
  Damage damage;
  std::vector<Player> list;
  list.reserve(GameConfig::LEVEL_MAX);
  for (int i = 0; i < GameConfig::LEVEL_MAX; ++i) {
    p = Player{};
    p.Level = i + 1;
    p.Name = std::to_string(p.Level);
    bool storedLock = readLocked(i, damage);
    // A level is open once the level before it has a star, whatever was stored.
    p.Locked = (i >= 1 && list.back().Stars >= 1) ? false : storedLock;
    p.Stars = readStars(i, damage);
    p.HightScore = readHightScore(i, damage);
    p.Background = readBackground(i, damage);
    if (!p.Locked && p.Stars == 0) DataLoader::m_iLastLevelOffline = DataLoader::m_iCurrentLevel = p.Level;
    list.push_back(p);
  }
  if (DataLoader::m_iLastLevelOffline == 0) DataLoader::m_iLastLevelOffline = GameConfig::LEVEL_MAX;
  if (DataLoader::m_iCurrentLevel == 0) DataLoader::m_iCurrentLevel = GameConfig::LEVEL_MAX;
  damage.report();
  return list;
}

// The complete records in the text; a text always ends with a comma, so n records give 4n + 1 pieces.
int PlayerUtils::storedRecords() const { return int((dataSplit.size() - 1) / 4); }

std::string_view PlayerUtils::piece(size_t index) const {
  return index < dataSplit.size() ? std::string_view(dataSplit[index]) : std::string_view();
}

// The lock piece is read one record further than the others: in a text whose last record is incomplete it is
// the only piece left of that record.
bool PlayerUtils::readLocked(int i, Damage& damage) const {
  if (i > storedRecords()) return true;
  std::string_view s = piece(size_t(i) * 4);
  if (s.empty()) {
    if (i < storedRecords()) damage.note(i + 1, "Locked", s);  // the writer never leaves a field empty
    return true;
  }
  std::optional<bool> locked = parseBool(s);
  if (!locked) damage.note(i + 1, "Locked", s);
  return locked.value_or(true);
}

int PlayerUtils::readStars(int i, Damage& damage) const {
  if (i >= storedRecords()) return 0;
  std::string_view s = piece(size_t(i) * 4 + 1);
  std::optional<int> stars = parseDecimal(s);
  if (!stars) {
    damage.note(i + 1, "Stars", s);
    return 0;
  }
  if (*stars < 0 || *stars > 3) damage.note(i + 1, "Stars", s);
  return std::clamp(*stars, 0, 3);
}

int PlayerUtils::readHightScore(int i, Damage& damage) const {
  if (i >= storedRecords()) return 0;
  std::string_view s = piece(size_t(i) * 4 + 2);
  std::optional<int> score = parseDecimal(s);
  // No score is below zero: a negative best reads as never scored.
  if (!score || *score < 0) {
    damage.note(i + 1, "HightScore", s);
    return 0;
  }
  return *score;
}

int PlayerUtils::readBackground(int i, Damage& damage) const {
  if (i >= storedRecords()) return kDefaultBackground;
  std::string_view s = piece(size_t(i) * 4 + 3);
  std::optional<int> background = parseDecimal(s);
  // Backgrounds are numbered from 0; a negative one names no picture.
  if (!background || *background < 0) {
    damage.note(i + 1, "Background", s);
    return kDefaultBackground;
  }
  return *background;
}
