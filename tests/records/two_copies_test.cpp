// Two copies of the game playing on one store at once: each saves its whole list of records, and neither
// loses a win of the other, also when one finds the store locked by the other.
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/WinUI.h"
#include "game_copy.h"
#include "records_fixture.h"
#include "tests/services_engine/temp_dir.h"

namespace {

class TwoCopies : public RecordsTest {
 protected:
  void openOwnStore() {
    auto store = std::make_unique<eng::Prefs>();
    ASSERT_TRUE(store->open(path));
    eng::installPrefs(std::move(store));
  }
  // The win panel of this copy, on the list it loaded at its last map visit.
  void win(int level, int score) {
    PLayerInfo::MODE = 1;
    PLayerInfo::MapPlayer = DataLoader::MyData[size_t(level - 1)];
    WinUI& panel = world.createObject("WinUI").addComponent<WinUI>();
    panel.getBestScore(score);
    panel.getGameStar(score);
    panel.SaveData();
  }
  static std::string record(int level) { return DataLoader::MyData[size_t(level - 1)].ToSaveString(); }

  TempDir dir;
  std::string path = dir.file("prefs.db");
};

TEST_F(TwoCopies, NeitherLosesTheOthersWins) {
  GameCopy other(path);  // started before this copy opens the store, as a separate run of the game
  ASSERT_TRUE(other.started());
  openOwnStore();
  DataLoader::LoadRecords();
  win(1, 85000);
  ASSERT_TRUE(other.visitMap());
  win(2, 65000);
  ASSERT_TRUE(other.win(2, 30000)) << "a poorer result of a level this copy won better";
  ASSERT_TRUE(other.win(3, 70000)) << "a level this copy's list knows nothing of";
  win(1, 20000);  // this copy's list still has level 3 unplayed

  ASSERT_TRUE(other.holdLock());
  win(2, 90000);
  EXPECT_TRUE(eng::prefs().hasPendingWrites()) << "the store is locked: the win is kept";
  DataLoader::LoadRecords();
  EXPECT_EQ(record(2), "False,3,90000,0,") << "and reads back as saved";
  ASSERT_TRUE(other.releaseLock());
  ASSERT_TRUE(other.visitMap());
  ASSERT_TRUE(other.win(4, 61000));
  EXPECT_TRUE(eng::prefs().writePending());

  DataLoader::LoadRecords();
  EXPECT_EQ(record(1), "False,3,85000,0,");
  EXPECT_EQ(record(2), "False,3,90000,0,");
  EXPECT_EQ(record(3), "False,2,70000,0,");
  EXPECT_EQ(record(4), "False,2,61000,0,");
  EXPECT_FALSE(DataLoader::MyData[4].Locked);
  EXPECT_TRUE(DataLoader::MyData[5].Locked);
}

}  // namespace
