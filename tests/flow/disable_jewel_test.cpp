// Greying out the board at a loss or a level-up: plain jewels only, and the star only at a loss.
#include "board/JewelObj.h"
#include "common/Jewel.h"
#include "engine/animation.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "flow_fixture.h"

namespace {

class DisableJewelTest : public FlowTest {
 protected:
  static bool greyed(JewelObj& jewel) { return jewel.spriteAnimation()->isPlaying("Disable"); }
};

TEST_F(DisableJewelTest, PlainJewelsGreyOutAndSpecialsKeepTheirLook) {
  struct Case {
    bool keepStar;
    bool starGreyed;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    loadPlay(MODE_ARCADE, 4);
    JewelObj& plain = placeJewel(0, 0, 2, 0);
    JewelObj& corner = placeJewel(6, 8, 5, 0);
    JewelObj& boom = placeJewel(3, 3, 1, code(Power::BOOM));
    JewelObj& magic = placeJewel(4, 4, kMagicJewelType, code(Power::MAGIC));
    JewelObj& star = placeJewel(5, 5, kStarJewelType, 0);
    timer().DisableJewel(c.keepStar);
    EXPECT_TRUE(greyed(plain));
    EXPECT_TRUE(greyed(corner));
    EXPECT_FALSE(greyed(boom));
    EXPECT_FALSE(greyed(magic));
    EXPECT_EQ(greyed(star), c.starGreyed);
  }
}

}  // namespace
