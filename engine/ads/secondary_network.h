#pragma once
// The second ad network: rewarded videos by placement, reported by a result callback.
//
// initialize() starts loading the placements ("rewardedVideo", "video"; any other is loaded when first
// asked for). After a show the placement loads its next video. Results reach the callback from the frame
// loop: Finished when the video played to its end and was closed, Skipped when it was closed early,
// Failed when it could not be shown. "ads_secondary_result" can force Skipped or Failed.
#include <functional>
#include <string>
#include <string_view>

namespace eng::ads {

enum class ShowResult { Finished, Skipped, Failed };

class SecondaryNetwork {
 public:
  using ResultCallback = std::function<void(ShowResult)>;  // capture handles, never raw pointers

  static bool isSupported();
  static void initialize(const std::string& gameId, bool testMode);
  static bool isInitialized();
  static bool isReady(std::string_view placement = "rewardedVideo");
  static void show(std::string_view placement, ResultCallback onResult);

 private:
  static void loadPlacement(const std::string& placement);
  static void finishLoad(const std::string& placement, unsigned long serial, bool filled, const std::string& error);
  static void finishShow(const std::string& placement, unsigned long show, bool completed);
};

}  // namespace eng::ads
