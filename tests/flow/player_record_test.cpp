// The saved form of one level record.
#include <gtest/gtest.h>

#include "common/Player.h"

namespace {

TEST(PlayerRecord, SavedFormHasFourFieldsEachWithAComma) {
  struct Case {
    bool locked;
    int stars, best, background;
    const char* saved;
  };
  for (Case c : {Case{true, 0, 0, 2, "True,0,0,2,"}, Case{false, 3, 85000, 0, "False,3,85000,0,"}}) {
    Player p;
    p.Level = 17;  // neither the level nor the name is saved
    p.Name = "17";
    p.Locked = c.locked;
    p.Stars = c.stars;
    p.HightScore = c.best;
    p.Background = c.background;
    EXPECT_EQ(p.ToSaveString(), c.saved);
  }
}

}  // namespace
