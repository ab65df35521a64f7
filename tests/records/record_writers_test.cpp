// Who writes the level records: the win panel, the level-skip path, the map's own record writers, and the lose
// panel's Classic best.
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/LoseUI.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "flow/WinUI.h"
#include "records_fixture.h"
#include "scenes/start_options.h"
#include "services/GameConfig.h"

namespace {

class RecordWriters : public RecordsTest {
 protected:
  // The state of an installed game that has visited the map: the default records, "one" set.
  void visitMap() { DataLoader::LoadRecords(); }
  // Adds a new panel on each call, so a win does not start from the stars and best that an earlier
  // panel was given.
  WinUI& winPanel() { return world.createObject("WinUI").addComponent<WinUI>(); }
  // Stores level `level` with the given stars and best, as an earlier win would have.
  void storeProgress(int level, int stars, int best) {
    visitMap();
    Player& p = DataLoader::MyData[size_t(level - 1)];
    p.Locked = false;
    p.Stars = stars;
    p.HightScore = best;
    // The save joins with the stored records and keeps the better stars and best, so this can
    // raise a stored level but not lower it.
    PlayerUtils().Save(DataLoader::MyData);
  }
  // Reads the store again rather than MyData, so a check on the result sees what was really saved,
  // with the load's unlock rule applied.
  static Player reloaded(int level) { return PlayerUtils().Load()[size_t(level - 1)]; }
};

TEST(StarRule, SameThresholdsForTheMapAndTheWinPanel) {
  struct Case {
    int score, stars;
  };
  // The scores sit on both sides of each threshold: two stars from 60000, three from 80000. A
  // score of 0 still earns one star, so a win passes the level whatever its score.
  for (Case c : {Case{0, 1}, Case{59999, 1}, Case{60000, 2}, Case{79999, 2}, Case{80000, 3}}) {
    EXPECT_EQ(DataLoader::getGameStar(c.score), c.stars) << c.score;
    EXPECT_EQ(WinUI::starsForScore(c.score), c.stars) << c.score;
  }
}

TEST_F(RecordWriters, WinKeepsTheBetterStarsAndBestAndOpensTheNextLevel) {
  struct Case {
    int storedStars, storedBest, score;
    int earned, keptStars, keptBest;
  };
  // The panel is given the score through getBestScore and getGameStar before SaveData writes. The
  // first returns the best to keep, the second the stars just earned, not those kept: with 3 stars
  // and 90000 stored, a win of 50000 returns 90000 and 1, and the save leaves 3 stars and 90000.
  for (Case c : {Case{3, 90000, 50000, 1, 3, 90000}, Case{1, 20000, 65000, 2, 2, 65000},
                 Case{0, 0, 80000, 3, 3, 80000}}) {
    std::string label = "stored " + std::to_string(c.storedStars) + " won with " + std::to_string(c.score);
    eng::prefs().deleteAll();  // saves only ever raise what is stored: each case starts afresh
    storeProgress(5, c.storedStars, c.storedBest);
    PLayerInfo::MapPlayer = DataLoader::MyData[4];
    // Starts at another value, so that the change made by the save shows.
    CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
    WinUI& win = winPanel();
    EXPECT_EQ(win.getBestScore(c.score), c.keptBest) << label;
    EXPECT_EQ(win.getGameStar(c.score), c.earned) << label;
    win.SaveData();

    Player saved = reloaded(5);
    EXPECT_EQ(saved.Stars, c.keptStars) << label;
    EXPECT_EQ(saved.HightScore, c.keptBest) << label;
    EXPECT_FALSE(saved.Locked) << label;
    EXPECT_FALSE(DataLoader::MyData[5].Locked) << label << ": level 6 opens in memory";
    EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), 6) << label;
    EXPECT_EQ(CameraMovement::pStatusMoveFrom, eTypeMoveFrome::MOVE_FROME_PLAY_NEXT) << label;
  }
}

TEST_F(RecordWriters, WinningTheLastLevelSavesButOpensNothing) {
  struct Case {
    int level;
    bool nextLevelNoted;
  };
  // Level 2499 still has a level after it, so the save notes one and marks the camera's move.
  // After 2500 there is none, and both stay as they were.
  for (Case c : {Case{2499, true}, Case{2500, false}}) {
    eng::prefs().deleteAll();
    DataLoader::MyData.clear();
    CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
    visitMap();
    PLayerInfo::MapPlayer = DataLoader::MyData[size_t(c.level - 1)];
    PLayerInfo::MapPlayer.Locked = false;  // only an open level is played from the map
    WinUI& win = winPanel();
    win.getBestScore(70000);
    win.getGameStar(70000);
    win.SaveData();

    EXPECT_EQ(DataLoader::MyData.size(), size_t(GameConfig::LEVEL_MAX)) << c.level;
    // 70000 is worth two stars; the trailing 2 is the background filled in for levels past the
    // 2000 of the default text.
    EXPECT_EQ(reloaded(c.level).ToSaveString(), "False,2,70000,2,") << c.level;
    EXPECT_EQ(eng::prefs().has(DataLoader::KEY_LASTLEVEL), c.nextLevelNoted) << c.level;
    EXPECT_EQ(CameraMovement::pStatusMoveFrom == eTypeMoveFrome::MOVE_FROME_PLAY_NEXT, c.nextLevelNoted) << c.level;
  }
  // The loop ends with level 2500 on a cleared store, so the key is absent and the fallback comes
  // back.
  EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), 0);
}

TEST_F(RecordWriters, WinWithoutAMapVisitKeepsTheStoredProgress) {
  storeProgress(1, 3, 91000);
  DataLoader::MyData.clear();  // the level was opened directly
  // Built by hand, as the map has not supplied a record. With MyData empty the save has to bring
  // in the stored list, or level 1's three stars would be lost.
  PLayerInfo::MapPlayer = Player{};
  PLayerInfo::MapPlayer.Level = 2;
  PLayerInfo::MapPlayer.Name = "2";
  WinUI& win = winPanel();
  win.getBestScore(61000);
  win.getGameStar(61000);
  win.SaveData();
  EXPECT_EQ(reloaded(1).ToSaveString(), "False,3,91000,0,");
  EXPECT_EQ(reloaded(2).ToSaveString(), "False,2,61000,0,");
  EXPECT_FALSE(reloaded(3).Locked);
}

TEST_F(RecordWriters, AClassicWinLeavesTheLevelRecordsAlone) {
  visitMap();
  std::string before = storedData();
  PLayerInfo::MODE = MODE_CLASSIC;
  // A valid level number, so it cannot be the number that keeps this save away from the records.
  PLayerInfo::MapPlayer.Level = 4;
  winPanel().SaveData();
  EXPECT_EQ(storedData(), before);
  EXPECT_FALSE(eng::prefs().has(DataLoader::KEY_LASTLEVEL));
  EXPECT_EQ(log.count("not saved"), 1);
}

TEST_F(RecordWriters, MapSaveDataOpensTheLevelAfterTheNextWithNoStars) {
  struct Case {
    int iLevel;
    int opened;  // index opened, -1 none
  };
  // iLevel is a zero-based index, and the record after it opens: 4 opens index 5, which is level
  // 6. -1 reaches the first record and 2498 the last; 2499 and -7 lead outside the list and open
  // nothing.
  for (Case c : {Case{4, 5}, Case{-1, 0}, Case{2498, 2499}, Case{2499, -1}, Case{-7, -1}}) {
    eng::prefs().deleteAll();  // saves only ever raise what is stored: each case starts afresh
    visitMap();
    for (Player& p : DataLoader::MyData) p.Stars = 3;  // so that "no stars" shows
    std::vector<Player> before = DataLoader::MyData;
    DataLoader::SaveData(c.iLevel);
    for (size_t i = 0; i < before.size(); ++i) {
      bool opened = int(i) == c.opened;
      ASSERT_EQ(DataLoader::MyData[i].Locked, opened ? false : before[i].Locked) << c.iLevel << " at " << i;
      ASSERT_EQ(DataLoader::MyData[i].Stars, opened ? 0 : 3) << c.iLevel << " at " << i;
    }
    // The stored stars are 0 before the save, so the join cannot lift the opened record's 0, and
    // the text has to equal the list in memory.
    std::string expected;
    for (const Player& p : DataLoader::MyData) expected += p.ToSaveString();
    EXPECT_EQ(storedData(), expected) << c.iLevel;
  }
}

TEST_F(RecordWriters, ScreenshotUnlockOpensTheFirst498Levels) {
  visitMap();
  DataLoader::UnlockToGetScreenshot();
  std::vector<Player> list = PlayerUtils().Load();
  // Index 497 is level 498, the last one given two stars. Those open level 499 at the next load,
  // but it has no star itself, so level 500 stays locked.
  EXPECT_EQ(list[0].ToSaveString(), "False,2,0,0,");
  EXPECT_EQ(list[497].ToSaveString(), "False,2,0,2,");
  EXPECT_FALSE(list[498].Locked) << "the level after a starred one opens";
  EXPECT_EQ(list[498].Stars, 0);
  EXPECT_TRUE(list[499].Locked);
}

TEST_F(RecordWriters, AShortListIsNeverSavedOverTheRecords) {
  struct Case {
    const char* name;
    void (*save)();
  };
  const Case cases[] = {
      {"map SaveData before a load", [] { DataLoader::SaveData(4); }},
      {"screenshot unlock before a load", [] { DataLoader::UnlockToGetScreenshot(); }},
      {"a list one record short", [] {
         std::vector<Player> list = PlayerUtils().Load();
         list.pop_back();
         PlayerUtils().Save(list);
       }},
  };
  // Each case stores progress first and then empties MyData. The third does not use MyData and
  // passes 2499 records, which shows that a list need not be empty to be refused.
  for (const Case& c : cases) {
    storeProgress(3, 2, 64000);
    std::string before = storedData();
    DataLoader::MyData.clear();
    log.clear();
    c.save();
    EXPECT_TRUE(storedData() == before) << c.name;
    EXPECT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.count("not saved"), 1) << c.name;
  }
}

// One cell: no board drawn on it can ever offer a move, so the level is skipped.
std::string oneCellLevel() {
  std::string text;
  for (int row = 0; row < 9; ++row) text += row == 8 ? "0,0,0,1,0,0,0\n" : "0,0,0,0,0,0,0\n";
  return text;
}

TEST_F(RecordWriters, SkippedLevelIsPassedWithTwoStarsWithoutLosingProgress) {
  storeProgress(1, 3, 95000);
  DataLoader::MyData.clear();  // opened without a map visit
  // A fixed seed makes the random draws for the level repeat from run to run.
  eng::random().seed(7);
  loadLevelText(oneCellLevel(), MODE_ARCADE, 2);
  frames(120);

  ASSERT_EQ(DataLoader::MyData.size(), size_t(GameConfig::LEVEL_MAX));
  EXPECT_EQ(reloaded(1).ToSaveString(), "False,3,95000,0,");
  // A skip gives two stars with a best of 80000, though a win with that score would earn three:
  // these stars do not follow the score rule.
  EXPECT_EQ(reloaded(2).ToSaveString(), "False,2,80000,0,");
  EXPECT_FALSE(reloaded(3).Locked);
  EXPECT_TRUE(reloaded(4).Locked);
  EXPECT_EQ(DataLoader::MyData[1].HightScore, 80000);
  EXPECT_FALSE(DataLoader::MyData[2].Locked);
}

class ClassicBest : public RecordWriters {
 protected:
  // The play scene's score holder, started, then the lose panel shown with `score` on the level.
  void loseClassic(int level, int storedBest, int score) {
    PLayerInfo::MODE = MODE_CLASSIC;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = level;
    PLayerInfo::MapPlayer.HightScore = storedBest;
    auto& info = world.createObject("PLayerInfo").addComponent<PLayerInfo>();
    frames(1);
    // The holder has had a frame before its score is set, and the panel is created after that, so
    // the panel's first frame finds the final score.
    info.Score = score;
    lose = &world.createObject("LoseUI").addComponent<LoseUI>();
    frames(1);
  }
  LoseUI* lose = nullptr;
};

TEST_F(ClassicBest, ALossStoresTheClimbOnlyWhenItBeatsTheBest) {
  struct Case {
    int storedBest;
    int kept;
  };
  world.registerScene("PlayScene", [](eng::World&) {});
  // The climb comes to 18200, so a stored best of nothing, one point less, the same and more
  // covers both sides of the comparison.
  for (Case c : {Case{0, 18200}, Case{18199, 18200}, Case{18200, 18200}, Case{30000, 30000}}) {
    eng::prefs().deleteAll();
    if (c.storedBest) eng::prefs().setInt(PLayerInfo::KEY_CLASSIC_HISCORE, c.storedBest);
    loseClassic(4, c.storedBest, 3200);
    EXPECT_EQ(lose->playerScore, 18200);  // 3200 + 4 x 5000 - 5000
    EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, c.kept) << c.storedBest;
    EXPECT_EQ(eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0), c.kept) << c.storedBest;
    EXPECT_EQ(eng::prefs().has(PLayerInfo::KEY_CLASSIC_HISCORE), c.kept != 0) << c.storedBest;

    // The next Classic start reads the best back.
    scenes::StartOptions options;
    options.classic = 1;
    ASSERT_TRUE(scenes::startGame(world, "HomeScene", options));
    EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, c.kept) << c.storedBest;
  }
  EXPECT_FALSE(eng::prefs().has(DataLoader::KEY_DATA)) << "a Classic loss never writes level records";
}

TEST_F(ClassicBest, ABestStoredMeanwhileByAnotherCopyIsKept) {
  world.registerScene("PlayScene", [](eng::World&) {});
  eng::prefs().setInt(PLayerInfo::KEY_CLASSIC_HISCORE, 50000);  // after this copy's Classic start read 10000
  // This copy believes the best is 10000, below the climb, while the store already has 50000. The
  // save has to compare with the value stored at that moment; going by its own would write 18200
  // over the higher best.
  loseClassic(4, 10000, 3200);
  EXPECT_EQ(lose->playerScore, 18200);
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 18200) << "this climb's own best";
  EXPECT_EQ(eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0), 50000);
}

}  // namespace
