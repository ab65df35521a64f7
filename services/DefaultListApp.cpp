// The list of the publisher's apps built into the game: what the more-games list and the pop-ups show until
// the server sends a newer one. The pictures are found under the cross-promotion server's address.
#include "services/DataManager.h"

// This must stay a list that applist::parseList() accepts: UseCachedList() falls back on it when
// the cache is unreadable, and if this fails too, the list in use is empty. Entries are taken by
// position. A flag above 0 in "ads_power" or "ads_native" earns a record in that storage: with all
// 17 entries used, numbers 14 to 17 become records 0 to 3 in both, unless a package is the game's
// own. Changing the flags therefore changes the storages' sizes. The text is cached together with
// fDefaultVersion, so while that pair is stored a server version of 2.9 or lower does not replace
// it.
const std::string DataManager::strDefaultData = R"json({"data": [
  {"index": "1", "icon_url": "pictures/icon_01.png", "name": "Wrenfield Lanterns", "description": "Guide lanterns down a moonlit river.", "package": "com.tallowind.wrenfieldlanterns", "ss_url": "pictures/ss_01.png", "ads_power": "0", "ads_native": "0"},
  {"index": "2", "icon_url": "pictures/icon_02.png", "name": "Pebblewise", "description": "Stack smooth stones into calm towers.", "package": "com.tallowind.pebblewise", "ss_url": "pictures/ss_02.png", "ads_power": "0", "ads_native": "0"},
  {"index": "3", "icon_url": "pictures/icon_03.png", "name": "Comet Parcel Co.", "description": "Deliver parcels between tiny planets.", "package": "com.tallowind.cometparcel", "ss_url": "pictures/ss_03.png", "ads_power": "0", "ads_native": "0"},
  {"index": "4", "icon_url": "pictures/icon_04.png", "name": "Tidepool Tessera", "description": "Lay sea-glass tiles to mend the pier.", "package": "com.tallowind.tidepooltessera", "ss_url": "pictures/ss_04.png", "ads_power": "0", "ads_native": "0"},
  {"index": "5", "icon_url": "pictures/icon_05.png", "name": "Snailway Hedges", "description": "Lead a snail through shifting hedges.", "package": "com.tallowind.snailwayhedges", "ss_url": "pictures/ss_05.png", "ads_power": "0", "ads_native": "0"},
  {"index": "6", "icon_url": "pictures/icon_06.png", "name": "Kitewind Valley", "description": "Race kites on the gusts over the hills.", "package": "com.tallowind.kitewindvalley", "ss_url": "pictures/ss_06.png", "ads_power": "0", "ads_native": "0"},
  {"index": "7", "icon_url": "pictures/icon_07.png", "name": "Brassbee Hive", "description": "Wind up brass bees and fill the hive.", "package": "com.tallowind.brassbeehive", "ss_url": "pictures/ss_07.png", "ads_power": "0", "ads_native": "0"},
  {"index": "8", "icon_url": "pictures/icon_08.png", "name": "Rimefold Smithy", "description": "Forge tools of ice before the thaw.", "package": "com.tallowind.rimefoldsmithy", "ss_url": "pictures/ss_08.png", "ads_power": "0", "ads_native": "0"},
  {"index": "9", "icon_url": "pictures/icon_09.png", "name": "Saltdune Dash", "description": "Outrun the storm across golden dunes.", "package": "com.tallowind.saltdunedash", "ss_url": "pictures/ss_09.png", "ads_power": "0", "ads_native": "0"},
  {"index": "10", "icon_url": "pictures/icon_10.png", "name": "Orchard Knots", "description": "Untangle branches so the fruit can grow.", "package": "com.tallowind.orchardknots", "ss_url": "pictures/ss_10.png", "ads_power": "0", "ads_native": "0"},
  {"index": "11", "icon_url": "pictures/icon_11.png", "name": "Quayside Beacons", "description": "Light the beacons, bring the boats home.", "package": "com.tallowind.quaysidebeacons", "ss_url": "pictures/ss_11.png", "ads_power": "0", "ads_native": "0"},
  {"index": "12", "icon_url": "pictures/icon_12.png", "name": "Candlewick Keep", "description": "Light every tower of the sleepy castle.", "package": "com.tallowind.candlewickkeep", "ss_url": "pictures/ss_12.png", "ads_power": "0", "ads_native": "0"},
  {"index": "13", "icon_url": "pictures/icon_13.png", "name": "Meadow Letters", "description": "Find the words hidden among the flowers.", "package": "com.tallowind.meadowletters", "ss_url": "pictures/ss_13.png", "ads_power": "0", "ads_native": "0"},
  {"index": "14", "icon_url": "pictures/icon_14.png", "name": "Coralune", "description": "Match corals and free the reef fish.", "package": "com.tallowind.coralune", "ss_url": "pictures/ss_14.png", "ads_power": "1", "ads_native": "1"},
  {"index": "15", "icon_url": "pictures/icon_15.png", "name": "Nightgrid Numbers", "description": "Number puzzles under a starry sky.", "package": "com.tallowind.nightgridnumbers", "ss_url": "pictures/ss_15.png", "ads_power": "1", "ads_native": "1"},
  {"index": "16", "icon_url": "pictures/icon_16.png", "name": "Emberling", "description": "Carry a little flame safely back home.", "package": "com.tallowind.emberling", "ss_url": "pictures/ss_16.png", "ads_power": "1", "ads_native": "1"},
  {"index": "17", "icon_url": "pictures/icon_17.png", "name": "Marblerun Peaks", "description": "Roll marbles down a mountain of ramps.", "package": "com.tallowind.marblerunpeaks", "ss_url": "pictures/ss_17.png", "ads_power": "1", "ads_native": "1"}
]})json";
