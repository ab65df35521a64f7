#pragma once
// The local ad networks' behaviour settings at their documented defaults, but quick: a test of the ads
// starts from these.
#include <string>

#include "engine/settings.h"

namespace testsupport {

inline void resetAdSettings(const std::string& videoSeconds = "5") {
  eng::Settings& s = eng::settings();
  s.set("ads_fill", "1");
  s.set("ads_load_delay", "0.5");
  s.set("ads_fail", "none");
  s.set("ads_secondary_result", "finished");
  s.set("ads_video_seconds", videoSeconds);
  s.set("ads_test_device_id", "");
}

}  // namespace testsupport
