#pragma once
// How the local ad networks behave, from the settings, so that every path can be made to happen:
//   "ads_fill"             0..1, the chance that a load fills (1: always)
//   "ads_load_delay"       seconds of real time from a load to its loaded or failed event
//   "ads_fail"             "none", "all", or kinds that always fail: "banner", "interstitial", "video",
//                          "secondary" (several may be given, separated by commas)
//   "ads_secondary_result" "finished" (the result follows what the player did), "skipped", "failed"
//   "ads_video_seconds"    length of a rewarded video
// The settings are read at each request, so a change applies to the next one.
#include <string>
#include <string_view>

namespace eng::ads {

enum class AdKind { Banner, Interstitial, Video, Secondary };

struct LoadOutcome {
  bool filled = false;
  std::string error;  // why it did not fill
};

// Decides now how a load of this kind will end.
LoadOutcome decideLoad(AdKind kind, std::string_view unitId);
float loadDelaySeconds();
float videoSeconds();

enum class SecondaryOverride { None, Skipped, Failed };
SecondaryOverride secondaryOverride();

// At most a short prefix of an identifier, for the log: identifiers never appear there in full.
std::string shortId(std::string_view id);

}  // namespace eng::ads
