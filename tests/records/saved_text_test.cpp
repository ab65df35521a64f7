// The saved form of the level records: writing, reading back, short, long, missing and damaged texts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "flow/DefaultLevelData.h"
#include "flow/PlayerUtils.h"
#include "flow/RecordsMerge.h"
#include "records_fixture.h"
#include "services/GameConfig.h"

namespace {

constexpr size_t kLevels = GameConfig::LEVEL_MAX;

Player record(int level, bool locked, int stars, int best, int background) {
  Player p;
  p.Level = level;
  p.Name = std::to_string(level);
  p.Locked = locked;
  p.Stars = stars;
  p.HightScore = best;
  p.Background = background;
  return p;
}

// Saved records end with a comma, which leaves one empty piece after the last: n records give 4n +
// 1 pieces, 10001 for the full 2500.
size_t pieces(const std::string& text) { return size_t(std::count(text.begin(), text.end(), ',')) + 1; }

// n records in the saved form: level 1 open, the rest locked, no stars, background 1.
std::string lockedRecords(int n) {
  std::string text = "False,0,0,1,";
  for (int i = 1; i < n; ++i) text += "True,0,0,1,";
  return text;
}

class SavedText : public RecordsTest {};

TEST_F(SavedText, TwoRecordsMakeTheTwentyEightCharacterExample) {
  std::vector<Player> saved = {record(1, false, 3, 85000, 0), record(2, false, 0, 0, 0)};
  // Save refuses a list shorter than the number of levels, so the two records of interest are
  // filled up to level 2500.
  for (int level = 3; level <= int(kLevels); ++level) saved.push_back(record(level, true, 0, 0, 2));
  PlayerUtils().Save(saved);
  // "False,3,85000,0," takes 16 characters and "False,0,0,0," another 12.
  EXPECT_EQ(storedData().substr(0, 28), "False,3,85000,0,False,0,0,0,");
  EXPECT_EQ(pieces(storedData()), 4 * kLevels + 1);

  storeData("False,3,85000,0,False,0,0,0,");
  const std::vector<Player>& list = loadMyData();
  ASSERT_EQ(list.size(), kLevels);
  EXPECT_EQ(list[0].ToSaveString(), "False,3,85000,0,");
  EXPECT_EQ(list[1].ToSaveString(), "False,0,0,0,");
  EXPECT_EQ(list[2].ToSaveString(), "True,0,0,2,") << "beyond the text: locked, background 2";
  EXPECT_EQ(list[2].Level, 3);
  EXPECT_EQ(list[2].Name, "3");
  // Level 1 has stars and level 3 is locked, so level 2 is the open level still to be won.
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 2);
  EXPECT_EQ(DataLoader::m_iLastLevelOffline, 2);
  EXPECT_EQ(damageLines(), 0);
}

TEST_F(SavedText, RoundTripKeepsEveryField) {
  // Locked only where the level before has no star, so the unlock rule changes nothing.
  std::vector<Player> saved;
  for (int level = 1; level <= int(kLevels); ++level) {
    // The stars run 3, 2, 1, 0 and repeat, so every fourth level has none. Level 9 divides by 3
    // and follows level 8, which has none, so it is stored locked; level 3 follows a starred level
    // and is stored open.
    int stars = (level * 7) % 4;
    bool locked = level > 1 && saved.back().Stars == 0 && level % 3 == 0;
    // The best stays within 0 to 150000, and the product fits an int: 2500 x 7919 is just under 20
    // million.
    saved.push_back(record(level, locked, stars, (level * 7919) % 150001, level % 4));
  }
  PlayerUtils().Save(saved);
  EXPECT_EQ(pieces(storedData()), 4 * kLevels + 1);
  std::string expected;
  for (const Player& p : saved) expected += p.ToSaveString();
  EXPECT_TRUE(storedData() == expected) << "the saved text is the records' own saved forms in order";

  const std::vector<Player>& loaded = loadMyData();
  ASSERT_EQ(loaded.size(), kLevels);
  for (size_t i = 0; i < kLevels; ++i) {
    ASSERT_EQ(loaded[i].ToSaveString(), saved[i].ToSaveString()) << "level " << i + 1;
    ASSERT_EQ(loaded[i].Level, int(i) + 1);
    ASSERT_EQ(loaded[i].Name, std::to_string(i + 1));
  }
  EXPECT_EQ(damageLines(), 0);
}

TEST_F(SavedText, DefaultDataHoldsTwoThousandRecordsWithTheirBackgrounds) {
  std::string text = buildDefaultLevelData();
  EXPECT_EQ(text.size(), 22001u);
  EXPECT_EQ(pieces(text), 4u * 2000 + 1);
  EXPECT_EQ(text.substr(0, 23), "False,0,0,0,True,0,0,0,");
  EXPECT_EQ(text.substr(text.size() - 11), "True,0,0,0,");

  storeData(text);
  const std::vector<Player>& list = loadMyData();
  struct Case {
    int level, background;
  };
  // Pairs such as 24 and 25 or 1741 and 1742 lie on the two sides of a change of background.
  // Levels 2001 and 2500 are past the text, so their 2 comes from the loader's filler, which has
  // to agree with defaultLevelBackground.
  for (Case c : {Case{1, 0}, Case{24, 0}, Case{25, 3}, Case{46, 3}, Case{47, 1}, Case{49, 2}, Case{279, 0},
                 Case{280, 2}, Case{500, 2}, Case{501, 0}, Case{525, 3}, Case{1025, 3}, Case{1280, 2}, Case{1500, 2},
                 Case{1501, 0}, Case{1741, 1}, Case{1742, 0}, Case{1776, 0}, Case{1777, 3}, Case{1800, 1},
                 Case{1893, 3}, Case{1994, 0}, Case{2000, 0}, Case{2001, 2}, Case{2500, 2}}) {
    EXPECT_EQ(list[size_t(c.level - 1)].Background, c.background) << "level " << c.level;
    EXPECT_EQ(defaultLevelBackground(c.level), c.background) << "level " << c.level;
  }
  EXPECT_FALSE(list[0].Locked);
  EXPECT_TRUE(std::all_of(list.begin() + 1, list.end(), [](const Player& p) { return p.Locked; }));
  EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const Player& p) { return p.Stars == 0 && p.HightScore == 0; }));
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 1);
}

TEST_F(SavedText, ShorterTextGetsDefaultsAndLongerTextIsCutAtTheNextSave) {
  struct Case {
    int stored;
  };
  // With 2000 stored, level 2000 has two stars, so level 2001, the first one filled in, opens and
  // 2002 stays locked. With 2600 stored, the starred record is number 2600, past the limit, so it
  // is not loaded and the save drops it.
  for (Case c : {Case{2000}, Case{2600}}) {
    std::string text = lockedRecords(c.stored - 1) + "True,2,70000,3,";  // the last stored record has stars
    storeData(text);
    const std::vector<Player>& list = loadMyData();
    ASSERT_EQ(list.size(), kLevels) << c.stored;
    if (c.stored < int(kLevels)) {
      EXPECT_EQ(list[size_t(c.stored - 1)].Stars, 2);
      EXPECT_FALSE(list[size_t(c.stored)].Locked) << "the level after a starred one opens";
      EXPECT_EQ(list[size_t(c.stored)].Background, 2);
      EXPECT_TRUE(list[size_t(c.stored + 1)].Locked);
      EXPECT_EQ(list.back().ToSaveString(), "True,0,0,2,");
    } else {
      EXPECT_EQ(list.back().ToSaveString(), "True,0,0,1,") << "record 2500 is read from the text";
    }
    PlayerUtils().Save(list);
    // Both texts come out at the full length, the short one padded and the long one cut.
    EXPECT_EQ(pieces(storedData()), 4 * kLevels + 1) << c.stored;
  }
  EXPECT_EQ(damageLines(), 0);
}

TEST_F(SavedText, NoDataGivesLockedLevelsButTheFirst) {
  const std::vector<Player>& list = loadMyData();
  ASSERT_EQ(list.size(), kLevels);
  // The filler's background is 2, where the default text gives level 1 background 0: loading
  // through PlayerUtils does not seed the default. Missing data is not reported as damage either.
  EXPECT_EQ(list[0].ToSaveString(), "False,0,0,2,") << "level 1 is always open";
  for (size_t i = 1; i < kLevels; ++i) ASSERT_EQ(list[i].ToSaveString(), "True,0,0,2,") << "level " << i + 1;
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 1);
  EXPECT_EQ(DataLoader::m_iLastLevelOffline, 1);
  EXPECT_EQ(damageLines(), 0);
}

TEST_F(SavedText, ALoadWithoutAnOpenUnstarredLevelKeepsTheEarlierFrontier) {
  storeData(buildDefaultLevelData());
  loadMyData();
  ASSERT_EQ(DataLoader::m_iCurrentLevel, 1);
  std::string everyLevelWon;
  // All 2500 levels are open and starred, so the load finds no level to call the frontier and
  // leaves both numbers as the load before set them.
  for (size_t i = 0; i < kLevels; ++i) everyLevelWon += "False,1,100,0,";
  storeData(everyLevelWon);
  loadMyData();
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 1);
  EXPECT_EQ(DataLoader::m_iLastLevelOffline, 1);
}

// Record 1 open with no stars, record 2 locked: one piece of record 2 replaced.
struct DamageCase {
  int field;  // 0 Locked, 1 Stars, 2 HightScore, 3 Background
  const char* piece;
  const char* loaded;  // record 2 as read back
  bool damaged;
};

std::string withRecord2Piece(int field, const std::string& piece) {
  // The values differ from the filler's 0, 0 and 2, so a field or record that was reset can be
  // told from one that was kept.
  std::string fields[4] = {"True", "1", "500", "3"};
  fields[field] = piece;
  return "False,0,0,0," + fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + ",False,0,0,1,";
}

// Stars and best below 0 or too big for an int read as 0, stars of 7 as 3, and a background of -5
// as 2. 2147483647 is the largest int and is kept. The lock ignores letter case, while a number
// with a space before it or letters after it counts as the wrong type.
TEST_F(SavedText, DamagedPiecesReadAsTheirDefaultsWithOneLogLine) {
  // A piece of the wrong type spoils its record, which reads as defaults; a number of the right type but out of
  // range spoils its field only.
  const DamageCase cases[] = {
      {0, "Ture", "True,0,0,2,", true},           {0, "", "True,0,0,2,", true},
      {0, "x", "True,0,0,2,", true},              {0, "FALSE", "False,1,500,3,", false},
      {0, "tRUE", "True,1,500,3,", false},        {1, "x", "True,0,0,2,", true},
      {1, "", "True,0,0,2,", true},               {1, "-5", "True,0,500,3,", true},
      {1, "7", "True,3,500,3,", true},            {1, "99999999999", "True,0,500,3,", true},
      {1, " 1", "True,0,0,2,", true},             {2, "-5", "True,1,0,3,", true},
      {2, "99999999999", "True,1,0,3,", true},    {2, "12ab", "True,0,0,2,", true},
      {2, "", "True,0,0,2,", true},               {2, "2147483647", "True,1,2147483647,3,", false},
      {3, "x", "True,0,0,2,", true},              {3, "", "True,0,0,2,", true},
      {3, "-5", "True,1,500,2,", true},           {3, "0", "True,1,500,0,", false},
  };
  for (const DamageCase& c : cases) {
    log.clear();
    storeData(withRecord2Piece(c.field, c.piece));
    const std::vector<Player>& list = loadMyData();
    std::string label = std::to_string(c.field) + " \"" + c.piece + "\"";
    ASSERT_EQ(list.size(), kLevels) << label;
    EXPECT_EQ(list[1].ToSaveString(), c.loaded) << label;
    EXPECT_EQ(list[0].ToSaveString(), "False,0,0,0,") << label;
    // Record 3 is open by its own stored lock, or by record 2's star.
    EXPECT_EQ(list[2].ToSaveString(), "False,0,0,1,") << label;
    EXPECT_EQ(damageLines(), c.damaged ? 1 : 0) << label;
    if (c.damaged) {
      EXPECT_TRUE(log.contains("level 2")) << label;
    }
  }
}

TEST_F(SavedText, ManyDamagedPiecesStillMakeOneLineNamingTheFirst) {
  storeData("False,0,0,0,True,x,0,0,True,0,-1,0,Nope,0,0,zz,False,2,100,1,");
  const std::vector<Player>& list = loadMyData();
  EXPECT_EQ(damageLines(), 1);
  // Places are records, not pieces: level 4 has two bad pieces, Nope and zz, and counts once
  // beside levels 2 and 3.
  EXPECT_EQ(log.count("in 3 place"), 1);
  EXPECT_TRUE(log.contains("level 2: \"True,x,0,0,"));
  EXPECT_EQ(list[1].ToSaveString(), "True,0,0,2,");
  EXPECT_EQ(list[2].ToSaveString(), "True,0,0,0,") << "only the spoilt best of level 3 is lost";
  EXPECT_EQ(list[3].ToSaveString(), "True,0,0,2,");
  EXPECT_EQ(list[4].ToSaveString(), "False,2,100,1,") << "the records after the damage are kept";
  // Level 6 is past the text and opens through level 5's two stars.
  EXPECT_FALSE(list[5].Locked);
}

// A player part way through: levels won with every kind of stars, best and background, the frontier open and
// the rest locked, as the game itself writes them.
std::vector<Player> playerPartWay() {
  std::vector<Player> list;
  for (int level = 1; level <= int(kLevels); ++level) {
    // Levels 1 to 1300 are won with one to three stars and a best of 40000 to 129999, 1301 is the
    // open frontier, and the locks start at 1302. No lock contradicts the unlock rule, so an
    // undamaged load gives the same records back.
    bool won = level <= 1300;
    list.push_back(record(level, level > 1301, won ? 1 + level % 3 : 0, won ? 40000 + (level * 7919) % 90000 : 0,
                          defaultLevelBackground(level)));
  }
  return list;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string text;
  // Commas go between the pieces only; the empty last piece is what gives a whole text its closing
  // comma.
  for (size_t i = 0; i < pieces.size(); ++i) text += (i ? "," : "") + pieces[i];
  return text;
}

struct PieceFault {
  const char* name;
  // The index at counts through the flat list of pieces, four to a level. Erasing or inserting
  // there moves the later pieces by one place, so the loader has to find again where the next
  // record starts; replacing a piece leaves the positions alone.
  void (*apply)(std::vector<std::string>& pieces, size_t at);
  bool keepsTypeOfLock = false;     // may go unseen at field 0
  bool keepsTypeOfNumbers = false;  // may go unseen at fields 1 to 3
};

const PieceFault kPieceFaults[] = {
    {"dropped", [](auto& p, size_t at) { p.erase(p.begin() + long(at)); }},
    {"number inserted", [](auto& p, size_t at) { p.insert(p.begin() + long(at), "7"); }},
    {"True inserted", [](auto& p, size_t at) { p.insert(p.begin() + long(at), "True"); }},
    {"junk inserted", [](auto& p, size_t at) { p.insert(p.begin() + long(at), "x7"); }},
    {"empty piece inserted", [](auto& p, size_t at) { p.insert(p.begin() + long(at), ""); }},
    {"replaced by junk", [](auto& p, size_t at) { p[at] = "x"; }},
    {"emptied", [](auto& p, size_t at) { p[at].clear(); }},
    {"replaced by True", [](auto& p, size_t at) { p[at] = "True"; }, true},
    {"replaced by a number", [](auto& p, size_t at) { p[at] = "1"; }, false, true},
};

TEST_F(SavedText, OneFaultyPieceChangesAtMostTheRecordItTouches) {
  const std::vector<Player> original = playerPartWay();
  PlayerUtils().Save(original);
  const std::string text = storedData();
  // Splits at the commas and keeps the empty piece after the last one, so that joining the pieces
  // unchanged gives the same text.
  const std::vector<std::string> pieces = [&] {
    std::vector<std::string> out(1);
    for (char ch : text) {
      if (ch == ',') out.emplace_back();
      else out.back().push_back(ch);
    }
    return out;
  }();
  // The first two levels, the open frontier, the first locked level, and the last level, which has
  // no record after it to pick up from.
  for (int level : {1, 2, 1301, 1302, 2500}) {
    for (size_t field = 0; field < 4; ++field) {
      for (const PieceFault& fault : kPieceFaults) {
        std::string label = std::string(fault.name) + " at field " + std::to_string(field) + " of level " +
                            std::to_string(level);
        std::vector<std::string> damaged = pieces;
        fault.apply(damaged, size_t(level - 1) * 4 + field);
        storeData(joined(damaged));
        log.clear();
        const std::vector<Player>& loaded = loadMyData();
        ASSERT_EQ(loaded.size(), kLevels) << label;
        std::vector<int> changed;
        for (size_t i = 0; i < kLevels; ++i) {
          Player expected = original[i];
          if (i > 0 && loaded[i - 1].Stars > 0) expected.Locked = false;  // a spoilt star opens the next level
          if (loaded[i].ToSaveString() != expected.ToSaveString()) changed.push_back(int(i) + 1);
        }
        // The message reads front and back only when the check fails, and then the list has at
        // least two entries.
        ASSERT_LE(changed.size(), 1u) << label << ": levels " << changed.front() << " … " << changed.back();
        if (!changed.empty()) {
          // A piece inserted before a level's lock can also be read as the tail of the level
          // before, so that record may be the one to suffer.
          EXPECT_TRUE(changed[0] == level || changed[0] == level - 1) << label << ": changed level " << changed[0];
        }
        bool mayGoUnseen = field == 0 ? fault.keepsTypeOfLock : fault.keepsTypeOfNumbers;
        // A fault that leaves a piece of the right type may look like real data. For such a fault
        // this check compares the count with itself, and the next one alone limits it to one line.
        EXPECT_EQ(damageLines(), mayGoUnseen ? damageLines() : 1) << label;
        EXPECT_LE(damageLines(), 1) << label;
      }
    }
  }
}

TEST_F(SavedText, TheNewestDamagedTextIsKeptBeforeASaveRepairsIt) {
  std::vector<std::string> pieces;
  for (const Player& p : playerPartWay()) {
    std::string s = p.ToSaveString();
    // s ends with a comma, so each of its four pieces is closed by one and the loop adds no empty
    // piece. The single empty one that ends the whole text is added after the last record.
    for (size_t start = 0, comma; (comma = s.find(',', start)) != std::string::npos; start = comma + 1)
      pieces.push_back(s.substr(start, comma - start));
  }
  pieces.emplace_back();
  std::vector<std::string> first = pieces, second = pieces;
  // Index 4 x 700 + 1 = 2801 skips 700 records of four pieces and then the lock of level 701.
  first.erase(first.begin() + 4 * 700 + 1);  // the stars of level 701 dropped
  second[4 * 20 + 2] = "9x9";                // the best of level 21 spoilt
  const std::string damaged[] = {joined(first), joined(second)};
  auto copy = [] { return eng::prefs().getString(PlayerUtils::KEY_DATA_DAMAGED, ""); };

  // The second round also shows that a newer damaged text takes the place of the older copy.
  for (const std::string& text : damaged) {
    storeData(text);
    // A copy of the list, since a reference would follow MyData through the reload below.
    std::vector<Player> list = loadMyData();
    EXPECT_FALSE(eng::prefs().has(PlayerUtils::KEY_DATA_DAMAGED) && copy() == text) << "kept only when saved over";
    log.clear();
    PlayerUtils().Save(list);
    EXPECT_TRUE(copy() == text);
    EXPECT_EQ(log.count(PlayerUtils::KEY_DATA_DAMAGED), 1);
    log.clear();
    loadMyData();
    EXPECT_EQ(damageLines(), 0) << "the save repaired the text";
    // The stored text is whole by now. Had this save copied it too, the damaged text would have
    // been lost from the copy.
    PlayerUtils().Save(list);
    EXPECT_TRUE(copy() == text) << "a sound text saved over leaves the copy alone";
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SavedText, SavesJoinWithWhatIsStoredRecordByRecord) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* mine;
    const char* saved;
  };
  // A joined record is locked only if both sides have it locked, stars and best take the higher
  // value, and the background is mine where mine has the record. In the second case 3 and 1 stars
  // give 3, 100 and 900 give 900, and background 0 yields to 2. A stored record that cannot be
  // read gives way to mine, while its neighbours still join.
  const Case cases[] = {
      {"nothing stored", nullptr, "False,1,10,3,True,0,0,1,", "False,1,10,3,True,0,0,1,"},
      {"the better of each field", "False,3,100,0,False,0,0,0,", "False,1,900,2,True,0,0,1,",
       "False,3,900,2,False,0,0,1,"},
      {"stored records beyond mine", "False,2,5,0,False,1,7,0,True,0,0,3,", "False,0,0,1,",
       "False,2,5,1,False,1,7,0,True,0,0,3,"},
      {"a damaged stored record", "False,1,5,0,True,x,0,0,False,2,8,3,", "False,0,0,0,False,3,60000,1,True,0,0,2,",
       "False,1,5,0,False,3,60000,1,False,2,8,2,"},
  };
  for (const Case& c : cases) {
    JoinedRecords joined = joinRecordTexts(c.stored ? c.stored : "", c.mine);
    EXPECT_EQ(joined.text, c.saved) << c.name;
    EXPECT_EQ(joined.storedDamaged, std::string_view(c.name) == "a damaged stored record") << c.name;
  }
  std::string longText;
  // 2510 stored records against one of mine: the join has to stop at 2500.
  for (size_t i = 0; i < kLevels + 10; ++i) longText += "False,1,1,1,";
  EXPECT_EQ(pieces(joinRecordTexts(longText, "False,0,0,0,").text), 4 * kLevels + 1) << "no more than the levels";
}

TEST_F(SavedText, TextWithoutCompleteRecordsLoadsWithoutCrashing) {
  struct Case {
    const char* text;
    bool level2Open;  // a lone lock piece is read even without the rest of its record
  };
  // The writer always ends a text with a comma after whole records: anything else is damage.
  for (Case c : {Case{"hello", false}, Case{",,,,,,,,,", false}, Case{"False,0,0,0,hello", false},
                 Case{"False,0,0,0,False", true}, Case{"False,0,0,0,False,3", true}}) {
    log.clear();
    storeData(c.text);
    const std::vector<Player>& list = loadMyData();
    ASSERT_EQ(list.size(), kLevels) << c.text;
    EXPECT_FALSE(list[0].Locked) << c.text;
    EXPECT_EQ(!list[1].Locked, c.level2Open) << c.text;
    // In the last two texts the cut-off record still yields its lock, so level 2 opens, but the 3
    // that follows in the fifth is not taken as stars. Level 3 therefore stays locked as well.
    EXPECT_EQ(list[1].Stars, 0) << c.text;
    EXPECT_EQ(list[2].ToSaveString(), "True,0,0,2,") << c.text;
    EXPECT_EQ(damageLines(), 1) << c.text;
  }
}

}  // namespace
