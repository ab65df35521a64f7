/*
 * Turns the "ads_" settings into the behaviour of a simulated ad load. decideLoad settles the
 * outcome at once, while the delay and the video length come from separate calls. No setting is
 * cached here; the one lasting state is the generator behind the fill roll.
 */
#include "engine/ads/ad_behaviour.h"

#include <algorithm>
#include <cctype>

#include "engine/random.h"
#include "engine/settings.h"

namespace eng::ads {
namespace {

constexpr size_t kShownIdChars = 6;

std::string_view kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Video: return "video";
    case AdKind::Secondary: return "secondary";
  }
  return "";
}

// Whitespace inside the text goes too, so "Banner, Video" becomes "banner,video" and splits
// cleanly at the comma.
std::string trimmedLower(std::string_view s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool forcedToFail(AdKind kind) {
  std::string list = trimmedLower(settings().string("ads_fail", "none"));
  size_t begin = 0;
  while (begin <= list.size()) {
    // After the last comma find gives npos, which min turns into the list's end; begin then passes
    // size() and the loop stops.
    size_t end = std::min(list.find(',', begin), list.size());
    std::string_view word = std::string_view(list).substr(begin, end - begin);
    if (word == "all" || word == kindName(kind)) return true;
    begin = end + 1;
  }
  return false;
}

// The networks' own generator: ad fill rolls must not shift the game's seeded sequence.
Random& fillRandom() {
  static Random generator;
  return generator;
}

// Values from 1 up and from 0 down are answered without drawing a number.
bool rollFill() {
  double fill = settings().number("ads_fill", 1.0);
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  return fillRandom().value() < float(fill);
}

}  // namespace

// The checks run in this order, so a missing id or a forced failure leaves the fill generator
// untouched.
LoadOutcome decideLoad(AdKind kind, std::string_view unitId) {
  if (unitId.empty()) return {false, "Invalid request: no ad unit id"};
  if (forcedToFail(kind)) return {false, "Internal error: the network refused the request"};
  if (!rollFill()) return {false, "No fill"};
  return {true, {}};
}

float loadDelaySeconds() { return std::max(0.f, float(settings().number("ads_load_delay", 0.5))); }

float videoSeconds() {
  double seconds = settings().number("ads_video_seconds", 5.0);
  return seconds > 0 ? float(seconds) : 5.f;
}

SecondaryOverride secondaryOverride() {
  std::string result = trimmedLower(settings().string("ads_secondary_result", "finished"));
  if (result == "skipped") return SecondaryOverride::Skipped;
  if (result == "failed") return SecondaryOverride::Failed;
  return SecondaryOverride::None;
}

// Up to six characters, half is shown: "abcd" gives "ab…". Cutting at six alone would print such
// an id whole.
std::string shortId(std::string_view id) {
  if (id.size() <= kShownIdChars) return std::string(id.substr(0, id.size() / 2)) + "…";
  return std::string(id.substr(0, kShownIdChars)) + "…";
}

}  // namespace eng::ads
