#pragma once
// Banner formats and places, in design units (the 480 x 800 canvas).
#include "engine/math.h"

namespace eng::ads {

struct AdSize {
  int width = 320;  // 0: the full screen width
  int height = 50;  // 0: chosen by the network
  constexpr bool operator==(const AdSize&) const = default;

  static const AdSize Banner;           // 320 x 50
  static const AdSize MediumRectangle;  // 300 x 250
  static const AdSize FullBanner;       // 468 x 60
  static const AdSize LeaderBoard;      // 728 x 90
  static const AdSize SmartBanner;      // full width, the network's height

  // The box the banner takes on the canvas: full width resolved, and a format wider than the canvas
  // scaled down to fit it (keeping its shape).
  Vec2 onCanvas() const;
};

inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};
inline const AdSize AdSize::FullBanner{468, 60};
inline const AdSize AdSize::LeaderBoard{728, 90};
inline const AdSize AdSize::SmartBanner{0, 0};

enum class AdPosition { Top, Bottom };

}  // namespace eng::ads
