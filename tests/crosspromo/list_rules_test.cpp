// Which entries go into which list, how the fields of an entry are read, and the list built into the game.
#include <nlohmann/json.hpp>

#include <set>

#include "content/promo_motifs.h"
#include "engine/prefs.h"
#include "services/AGAssetsStorage.h"
#include "services/AppListDocument.h"
#include "services/ControllerServer.h"
#include "services/DataManager.h"
#include "services/MGAssetsStorage.h"
#include "services/NAVAssetsStorage.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

using nlohmann::json;

// The two numbers are taken as json, not as int, so a case can pass a string, a number, null or an
// object exactly as a server might send it. The other fields are fixed and well formed, which
// leaves these two to decide the outcome.
json entry(const std::string& name, const std::string& package, json power, json native) {
  return {{"index", "1"}, {"icon_url", "i.png"}, {"name", name}, {"description", "d"}, {"package", package},
          {"ss_url", "s.png"}, {"ads_power", power}, {"ads_native", native}};
}

// List order is kept, so a comparison with the result checks the order of the records as well as
// which ones are there.
std::vector<std::string> names(const std::vector<AGAppItemInfo>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r.strName);
  return out;
}

std::vector<std::string> names(const std::vector<NAVAppItemInfo>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r.strName);
  return out;
}

class ListRulesTest : public CrossPromoTest {
 protected:
  // A run without a server, on a cache holding `data`.
  void runOnCache(const json& data) {
    // With "No" stored, the run keeps the cached list; on a first start it would use the built-in
    // list instead. Both keys must be written before startRun.
    eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
    eng::prefs().setString(DataManager::KEY_DATA, json{{"data", data}}.dump());
    startRun("");
    ASSERT_TRUE(runToRest());
  }
};

// A number of 1 or more, once cut to a whole number, puts an entry in a list: ads_power for the
// exit list, ads_native for the panel list. "Fraction" has "0.9", read as 0, and 1.7, read as 1,
// so it reaches the panel list only. Words, negatives, null and an object ask for nothing. "Mine"
// has 1 and 1 but is this game's own package, so neither promoted list takes it.
TEST_F(ListRulesTest, EachEntryGoesToTheListsItsNumbersAskFor) {
  runOnCache(json::array({
      entry("Both", "com.a", "1", "1"),
      entry("ExitOnly", "com.b", "1", "0"),
      entry("PanelOnly", "com.c", 0, 3),
      entry("Mine", "com.tallowind.brightmoor", "1", "1"),
      entry("Fraction", "com.d", "0.9", 1.7),
      entry("Words", "com.e", "yes", "many"),
      entry("Negative", "com.f", -2, "-1"),
      entry("Missing", "com.g", nullptr, json::object()),
      entry("Late", "com.h", 2, "1"),
  }));
  EXPECT_EQ(names(AGAssetsStorage::Instance->m_pStructItem), (std::vector<std::string>{"Both", "ExitOnly", "Late"}));
  EXPECT_EQ(names(NAVAssetsStorage::Instance->m_pStructItem),
            (std::vector<std::string>{"Both", "PanelOnly", "Fraction", "Late"}));
  const auto& rows = MGAssetsStorage::Instance->m_pStructItem;
  // This one is an ASSERT because the lines below index up to rows[8].
  ASSERT_EQ(rows.size(), 9u) << "every entry is in the more-games list, this game's too";
  EXPECT_EQ(rows[3].strName, "Mine");
  EXPECT_EQ(rows[8].strName, "Late") << "in list order";
}

TEST_F(ListRulesTest, FieldsOfTheWrongKindReadAsEmpty) {
  json odd = entry("", "com.x", "1", "1");
  odd["name"] = 42;
  odd["package"] = json::array({"com.y"});
  odd["description"] = std::string(500, 'w');
  runOnCache(json::array({odd}));
  const MGAppItemInfo& row = MGAssetsStorage::Instance->m_pStructItem.at(0);
  EXPECT_EQ(row.strName, "");
  EXPECT_EQ(row.strPack, "") << "no package: nothing to open";
  EXPECT_EQ(row.strDescription.size(), applist::kMaxTextBytes);
}

TEST(AppListFields, NumbersAreReadWhole) {
  struct Case {
    json value;
    long long whole;
  };
  // Text must be a number from its first character to its last, so " 1" and "1x" read as 0.
  // "1e400" does not fit a double and reads as 0 too, while the finite 1e300 is held at 10^18,
  // which still fits a long long.
  const Case cases[] = {{"1", 1},      {"17", 17},   {1, 1},     {2.99, 2},       {"0.5", 0},    {"-3", -3},
                        {"", 0},       {" 1", 0},    {"1x", 0},  {"nan", 0},      {"inf", 0},    {true, 0},
                        {nullptr, 0},  {"1e400", 0}, {1e300, 1000000000000000000LL}};
  for (const Case& c : cases)
    EXPECT_EQ(applist::whole(json{{"ads_power", c.value}}, "ads_power"), c.whole) << c.value.dump();
  EXPECT_EQ(applist::whole(json::object(), "ads_power"), 0);
}

TEST(AppListFields, TextsAreCutOnACharacterBoundary) {
  // The two bytes of the é would be the last byte allowed and the first one past it. Cutting at
  // the limit would leave a lone \xc3, which is not valid UTF-8, so the result is one byte shorter
  // than the limit.
  std::string name = std::string(applist::kMaxTextBytes - 1, 'a') + "\xc3\xa9tude";  // é straddles the limit
  std::string cut = applist::text(json{{"name", name}}, "name");
  EXPECT_EQ(cut, std::string(applist::kMaxTextBytes - 1, 'a'));
}

TEST(AppListFields, TheVersionIsAFiniteSingleNumber) {
  struct Case {
    const char* text;
    std::optional<float> ver;
  };
  // Two kinds of failure are kept apart: an object without a usable version gives 0, while text
  // that is not a JSON object gives no value at all. 1e39 is a valid double but above the largest
  // float, about 3.4e38, so it gives 0.
  const Case cases[] = {{R"({"version": {"ver": 3.5}})", 3.5f}, {R"({"version": {"ver": "2.9"}})", 2.9f},
                        {R"({"version": {"ver": "1e39"}})", 0.f}, {R"({"version": {"ver": 1e39}})", 0.f},
                        {R"({"version": {"ver": "NaN"}})", 0.f},  {R"({"version": {}})", 0.f},
                        {R"({"version": 3})", 0.f},               {R"({})", 0.f},
                        {R"([])", std::nullopt},                  {"", std::nullopt},
                        {"3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(applist::parseVersion(c.text), c.ver) << c.text;
}

// The publisher's own apps, made up for this game: 17 of them, the last 4 promoted, each with its art.
TEST(BuiltInList, HoldsSeventeenAppsTheLastFourPromoted) {
  std::string why;
  auto list = applist::parseList(DataManager::strDefaultData, why);
  ASSERT_TRUE(list) << why;
  const json& data = (*list)["data"];
  ASSERT_EQ(data.size(), 17u);
  ASSERT_EQ(content::kPromoApps, 17) << "every app has its icon and screenshot";
  std::set<std::string> packages, titles;
  for (size_t i = 0; i < data.size(); ++i) {
    const json& e = data[i];
    // contains() has to come first: operator[] on a const json object must not be given a key that
    // is absent.
    for (const char* key : {"index", "icon_url", "name", "description", "package", "ss_url", "ads_power", "ads_native"})
      EXPECT_TRUE(e.contains(key) && e[key].is_string() && !e[key].get<std::string>().empty()) << i << " " << key;
    EXPECT_EQ(e["index"], std::to_string(i + 1));
    // Indexes 13 to 16 are the last four of the 17, the apps numbered "14" to "17".
    const char* promoted = i >= 13 ? "1" : "0";
    EXPECT_EQ(e["ads_power"], promoted) << i;
    EXPECT_EQ(e["ads_native"], promoted) << i;
    EXPECT_LE(e["description"].get<std::string>().size(), 40u) << "one line in a row: " << e["name"];
    packages.insert(e["package"].get<std::string>());
    titles.insert(e["name"].get<std::string>());
  }
  EXPECT_EQ(packages.size(), 17u);
  EXPECT_EQ(titles.size(), 17u);
  EXPECT_EQ(packages.count("com.tallowind.brightmoor"), 0u);
  EXPECT_FLOAT_EQ(DataManager::fDefaultVersion, 2.9f);
}

}  // namespace
}  // namespace crosspromo_test
