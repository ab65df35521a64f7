/*
 * Builds the list of rules that gives each setting key its kind of value and, for numbers and
 * choices, what is allowed. The list is made afresh on each call, so callers own their copy. A new
 * setting needs an entry here, in the group for its kind.
 */
#include "app/setting_keys.h"

namespace app {

std::vector<eng::SettingRule> knownSettings() {
  using namespace eng;
  constexpr double kNoLimit = SettingRule::kNoLimit;
  std::vector<SettingRule> rules;
  for (const char* key :
       {"product_name", "version", "font_path", "font_bold_path", "server_base_url", "store_host", "publisher_account",
        "feedback_email", "package_id", "analytics_file", "analytics_url", "analytics_token", "ads_test_device_id",
        "ads_banner_id", "ads_interstitial_id", "ads_reward_video_id", "ads_secondary_game_id", "ads_fail"})
    rules.push_back(textSetting(key));
  for (const char* key : {"ads_use_banner", "ads_use_interstitial", "ads_use_primary_video", "ads_use_secondary_video",
                          "debug_board_checks"})
    rules.push_back(booleanSetting(key));
  // Limits start at 0 and have no upper bound.
  for (const char* key : {"ads_limit_home", "ads_limit_map", "ads_limit_gameplay", "ads_limit_win", "ads_limit_lose",
                          "ads_limit_uplevel", "ads_limit_pause"})
    rules.push_back(integerSetting(key, 0, kNoLimit));
  // A width of 480 lies in this range; 50 falls below it.
  rules.push_back(integerSetting("window_width", 100, 10000));
  rules.push_back(integerSetting("window_height", 100, 10000));
  rules.push_back(integerSetting("seed", 0, kNoLimit));  // 0: a new game every run
  // Starts at 1, so unlike the seed, 0 is out of range.
  rules.push_back(integerSetting("analytics_site_id", 1, kNoLimit));
  rules.push_back(integerSetting("analytics_queue_max", 1, 1000000));
  // Counted in KiB, so the top value, 1048576, is 1 GiB.
  rules.push_back(integerSetting("analytics_file_max_kib", 1, 1024 * 1024));
  // 86400 seconds is one day.
  rules.push_back(numberSetting("level_seconds", 0, 86400, true));
  rules.push_back(numberSetting("ads_fill", 0, 1));
  rules.push_back(numberSetting("ads_load_delay", 0, 600));
  rules.push_back(numberSetting("ads_video_seconds", 0, 600, true));
  // The two think times are bounded separately: a minimum of 5 with a maximum of 2 fits both
  // ranges.
  rules.push_back(numberSetting("autoplay_think_min", 0, 60));
  rules.push_back(numberSetting("autoplay_think_max", 0, 60));
  rules.push_back(
      choiceSetting("ads_banner_size", {"Banner", "MediumRectangle", "FullBanner", "LeaderBoard", "SmartBanner"}));
  rules.push_back(choiceSetting("ads_banner_position", {"top", "bottom"}));
  rules.push_back(choiceSetting("ads_secondary_result", {"finished", "skipped", "failed"}));
  return rules;
}

}  // namespace app
