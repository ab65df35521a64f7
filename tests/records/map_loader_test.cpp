// The map loader's part in the records: the first run, the worlds' level ranges, a level opened from the
// command line, and a second process reading what the first one saved.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/DefaultLevelData.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "flow/WinUI.h"
#include "records_fixture.h"
#include "scenes/start_options.h"
#include "services/GameConfig.h"

namespace {

// Gives each map scene and the home scene a single object with a DataLoader, which is all these
// tests need from a scene load. PlayScene stays empty, so starting a level sets the player's state
// without building a board.
class MapLoader : public RecordsTest {
 protected:
  MapLoader() {
    for (const char* name : {"MapScene", "MapScene_World2", "MapScene_World3", "MapScene_World4", "MapScene_World5",
                             "HomeScene"})
      world.registerScene(name, [](eng::World& w) { w.createObject("Loader").addComponent<DataLoader>(); });
    world.registerScene("PlayScene", [](eng::World&) {});
  }
};

TEST_F(MapLoader, FirstRunWritesTheDefaultOnce) {
  world.loadSceneNow("MapScene");
  ASSERT_TRUE(DataLoader::Data);
  DataLoader& loader = *DataLoader::Data;
  EXPECT_EQ(loader.datadefaut, buildDefaultLevelData());

  loader.WriteDefaultDataOnFirstRun();
  // 2000 records, level 1 open and the others locked: 12 characters for "False,0,0,0," and 11 for
  // each of the 1999 "True,0,0,0,", so 12 + 21989 = 22001.
  EXPECT_EQ(storedData().size(), 22001u);
  EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_FRISTTIME, 0), 1);
  const std::vector<Player>& list = loadMyData();
  EXPECT_FALSE(list[0].Locked);
  EXPECT_TRUE(list[1].Locked);
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 1);

  storeData("False,3,85000,0,");  // progress made since
  // The default now differs from the stored progress, so a second write would show in the
  // comparison below.
  loader.datadefaut = "False,0,0,0,False,0,0,0,";
  loader.WriteDefaultDataOnFirstRun();
  EXPECT_EQ(storedData(), "False,3,85000,0,") << "the default never overwrites progress";

  // Clearing the store takes the first-run mark away with the records, which makes the next call a
  // first run again.
  eng::prefs().deleteAll();  // the reset button
  loader.WriteDefaultDataOnFirstRun();
  EXPECT_EQ(storedData(), "False,0,0,0,False,0,0,0,") << "the scene's own default text is written";
}

TEST_F(MapLoader, RecordsThatCannotBeReadAreSeededAgainAndKept) {
  struct Case {
    const char* name;
    void (*store)();
    bool kept;  // something worth keeping was there
  };
  const Case cases[] = {
      {"missing", [] {}, false},
      {"empty", [] { storeData(""); }, false},
      {"an integer", [] { eng::prefs().setInt(PlayerUtils::KEY_DATA, 77); }, true},
      {"a float", [] { eng::prefs().setFloat(PlayerUtils::KEY_DATA, 7.5f); }, true},
      {"text without one record", [] { storeData("not,records,at,all"); }, true},
  };
  for (const Case& c : cases) {
    eng::prefs().deleteAll();
    // With the first-run mark set, a missing or unreadable text cannot pass for a new install: the
    // load itself has to notice it and seed the default again.
    eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
    c.store();
    log.clear();
    DataLoader::LoadRecords();
    EXPECT_TRUE(storedData() == buildDefaultLevelData()) << c.name;
    EXPECT_FALSE(DataLoader::MyData[0].Locked) << c.name;
    EXPECT_TRUE(DataLoader::MyData[1].Locked) << c.name;
    EXPECT_EQ(DataLoader::m_iCurrentLevel, 1) << c.name;
    EXPECT_EQ(log.count("default"), 1) << c.name;
    EXPECT_EQ(eng::prefs().has(PlayerUtils::KEY_DATA_DAMAGED), c.kept) << c.name;
  }
  // The store is cleared at the start of a case, so the copy made by the last one is still there.
  // The integer stored next has to replace it, and with its type intact rather than turned into
  // text.
  EXPECT_EQ(eng::prefs().getString(PlayerUtils::KEY_DATA_DAMAGED), "not,records,at,all");
  eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
  eng::prefs().setInt(PlayerUtils::KEY_DATA, 77);
  DataLoader::LoadRecords();
  EXPECT_EQ(eng::prefs().getInt(PlayerUtils::KEY_DATA_DAMAGED), 77) << "kept with its own type";
}

TEST_F(MapLoader, LevelOneIsAlwaysOpen) {
  eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
  struct Case {
    const char* text;
    int frontier;
  };
  // In the first text both levels are locked and unstarred, so opening level 1 makes it the
  // frontier. In the second, level 1 has three stars, which opens level 2 as well and moves the
  // frontier there.
  for (Case c : {Case{"True,0,0,0,True,0,0,0,", 1}, Case{"True,3,90000,1,True,0,0,0,", 2}}) {
    storeData(c.text);
    DataLoader::LoadRecords();
    EXPECT_FALSE(DataLoader::MyData[0].Locked) << c.text;
    EXPECT_EQ(DataLoader::m_iCurrentLevel, c.frontier) << c.text;
  }
}

TEST_F(MapLoader, WorldRangesFollowTheOpenMapScene) {
  struct Case {
    const char* scene;
    int first, last;
  };
  // A world spans 500 levels: world n runs from (n - 1) x 500 + 1 to n x 500, so world 3 gives
  // 1001 to 1500. The home scene answers with the range of the first world.
  for (Case c : {Case{"MapScene", 1, 500}, Case{"MapScene_World2", 501, 1000}, Case{"MapScene_World3", 1001, 1500},
                 Case{"MapScene_World4", 1501, 2000}, Case{"MapScene_World5", 2001, 2500},
                 Case{"HomeScene", 1, 500}}) {
    world.loadSceneNow(c.scene);
    ASSERT_TRUE(DataLoader::Data) << c.scene;
    EXPECT_EQ(DataLoader::Data->getMinLevelOfWorld(), c.first) << c.scene;
    EXPECT_EQ(DataLoader::Data->getMaxLevelOfWorld(), c.last) << c.scene;
  }
}

TEST_F(MapLoader, FrontierInNextWorld) {
  struct Case {
    const char* scene;
    int frontier;
    bool inside;
  };
  // Both ends of a range count as inside: for world 3, 1001 and 1500 are in while 1000 and 1501
  // are out. An unknown scene name and an empty one both give false.
  for (Case c : {Case{"MapScene_World3", 1000, false}, Case{"MapScene_World3", 1001, true},
                 Case{"MapScene_World3", 1500, true}, Case{"MapScene_World3", 1501, false},
                 Case{"MapScene", 1, true}, Case{"MapScene_World5", 2500, true}, Case{"MapScene_World9", 1, false},
                 Case{"", 2500, false}}) {
    DataLoader::m_iCurrentLevel = c.frontier;
    EXPECT_EQ(DataLoader::isCurrentLevelInNextWorld(c.scene), c.inside) << c.scene << " " << c.frontier;
  }
}

TEST_F(MapLoader, WinningLevel2000OpensLevel2001ForGood) {
  DataLoader::LoadRecords();
  for (int level = 1; level <= 2000; ++level) {  // every default level won once with one star
    Player& p = DataLoader::MyData[size_t(level - 1)];
    p.Locked = false;
    p.Stars = 1;
  }
  // Copied after the loop, so the panel starts from an open level with one star. The default text
  // ends at record 2000, so level 2001 is a filled-in locked record until this win opens it.
  PLayerInfo::MapPlayer = DataLoader::MyData[1999];
  auto& win = world.createObject("WinUI").addComponent<WinUI>();
  win.getGameStar(60000);
  win.SaveData();
  EXPECT_FALSE(DataLoader::MyData[2000].Locked);

  DataLoader::LoadRecords();  // the next map visit
  EXPECT_FALSE(DataLoader::MyData[2000].Locked);
  EXPECT_TRUE(DataLoader::MyData[2001].Locked);
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 2001);

  PLayerInfo::MapPlayer = DataLoader::MyData[2000];
  // Ten points still earn one star, and one is enough to open level 2002.
  win.getGameStar(10);
  win.SaveData();
  DataLoader::LoadRecords();
  EXPECT_FALSE(DataLoader::MyData[2001].Locked);
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 2002);
}

TEST_F(MapLoader, StoredLockGivesWayToThePreviousLevelsStar) {
  struct Case {
    const char* text;
    int level;
    bool locked;
  };
  // The rule looks at the stars of the level before, whatever that level's own lock says. In the
  // four-record text level 3 stays locked because level 2 has no star, yet its own two stars open
  // level 4. In the last case level 2 lies beyond the text and opens all the same.
  for (Case c : {Case{"False,1,100,0,True,0,0,0,", 2, false}, Case{"False,0,100,0,True,0,0,0,", 2, true},
                 Case{"False,0,0,0,False,0,0,0,True,2,0,0,True,0,0,0,", 3, true},
                 Case{"False,0,0,0,False,0,0,0,True,2,0,0,True,0,0,0,", 4, false},
                 Case{"True,3,0,0,", 1, false}, Case{"True,3,0,0,", 2, false}}) {
    storeData(c.text);
    EXPECT_EQ(loadMyData()[size_t(c.level - 1)].Locked, c.locked) << c.text << " level " << c.level;
  }
}

TEST_F(MapLoader, LevelFromTheCommandLinePlaysItsOwnRecord) {
  eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
  storeData("False,3,85000,0,False,1,30000,3,True,0,0,1,");
  struct Case {
    int level;
    const char* record;
    bool locked;
  };
  // Level 3 is stored locked, but level 2's one star opens it. Level 4 is beyond the text, so it
  // gets the filler record, locked with background 2; it is still handed to the player, with a
  // line in the log.
  for (Case c : {Case{2, "False,1,30000,3,", false}, Case{3, "False,0,0,1,", false}, Case{4, "True,0,0,2,", true}}) {
    log.clear();
    scenes::StartOptions options;
    options.level = c.level;
    ASSERT_TRUE(scenes::startGame(world, "HomeScene", options));
    EXPECT_EQ(PLayerInfo::MODE, 1);
    ASSERT_EQ(DataLoader::MyData.size(), size_t(GameConfig::LEVEL_MAX));
    EXPECT_EQ(PLayerInfo::MapPlayer.Level, c.level);
    EXPECT_EQ(PLayerInfo::MapPlayer.Name, std::to_string(c.level));
    EXPECT_EQ(PLayerInfo::MapPlayer.ToSaveString(), c.record) << c.level;
    EXPECT_EQ(log.count("locked"), c.locked ? 1 : 0) << c.level;
  }
}

TEST_F(MapLoader, LevelFromTheCommandLineOnAFreshInstallWritesTheDefault) {
  scenes::StartOptions options;
  options.level = 1;
  ASSERT_TRUE(scenes::startGame(world, "HomeScene", options));
  EXPECT_EQ(storedData(), buildDefaultLevelData());
  EXPECT_EQ(PLayerInfo::MapPlayer.ToSaveString(), "False,0,0,0,");
}

// A temporary folder for one store file, removed afterwards.
class StoreFile {
 public:
  StoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "records-XXXXXX").string();
    // mkdtemp writes the chosen name into the buffer it is given, so pattern holds the real folder
    // afterwards. An empty dir_ marks failure, and the destructor then removes nothing.
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~StoreFile() {
    std::error_code ec;
    // This overload reports a failed removal in ec instead of throwing a filesystem_error out of
    // the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;
  std::string path() const { return dir_ + "/prefs.db"; }
  bool ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

TEST_F(MapLoader, ASecondProcessReadsTheSavedRecords) {
  StoreFile file;
  ASSERT_TRUE(file.ok());
  auto first = std::make_unique<eng::Prefs>();
  ASSERT_TRUE(first->open(file.path()));
  eng::installPrefs(std::move(first));
  DataLoader::LoadRecords();
  PLayerInfo::MapPlayer = DataLoader::MyData[0];
  auto& win = world.createObject("WinUI").addComponent<WinUI>();
  win.getBestScore(72000);
  win.getGameStar(72000);
  win.SaveData();
  std::string saved = storedData();

  // Another store on the same file, as the next run of the game opens it, while the first is still open.
  auto second = std::make_unique<eng::Prefs>();
  ASSERT_TRUE(second->open(file.path()));
  EXPECT_EQ(second->getString(PlayerUtils::KEY_DATA, ""), saved);
  eng::installPrefs(std::move(second));  // the first run ends
  // With the list emptied, the records checked below have to come from the file and not from the
  // first run's memory. The win of 72000 was worth two stars, which is also why level 2 is open.
  DataLoader::MyData.clear();
  DataLoader::LoadRecords();
  EXPECT_EQ(DataLoader::MyData[0].ToSaveString(), "False,2,72000,0,");
  EXPECT_FALSE(DataLoader::MyData[1].Locked);
  EXPECT_EQ(storedData(), saved) << "the first-run step does not run again";
  EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), 2);
}

}  // namespace
