#pragma once
// What the local networks advertise: invented apps, each with its own colour and icon glyph.
#include <string>

namespace eng::ads {

enum class Glyph { Star, Leaf, Diamond, Crescent, Bolt, Drop };

struct Creative {
  std::string appName;
  std::string tagline;  // one short line
  std::string action;   // the call to action on its button
  float hue;            // 0..360, the icon's and the backdrop's colour
  Glyph glyph;
  float rating;  // 0..5 stars
};

// The next app of the rotation (each ad kind runs through the list on its own).
const Creative& nextCreative(int kind);

}  // namespace eng::ads
