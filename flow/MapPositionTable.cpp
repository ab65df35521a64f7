/*
 * Turns the places text into one point per level and repairs it a whole world at a time. load
 * fetches the asset and hands its text to parse, which reads it line by line through readPoint and
 * readNumber. Worlds with a bad or absent line are then overwritten with fallback points. Nothing
 * is kept between calls.
 */
#include "flow/MapPositionTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/text_assets.h"

namespace MapPositionTable {
namespace {

constexpr int kWorldLevels = 500;
constexpr float kFirstY = -3.f;
// The height each world's path climbs to: its last level's row on the map.
constexpr float kWorldTops[] = {203.14f, 558.36f, 274.28f, 303.76f, 452.63f};
constexpr float kZigzagX[] = {-0.9f, 0.f, 0.9f, 0.f};

bool readNumber(std::string_view text, float& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use and accepts "inf" and "nan", so "1.5x"
  // fails on the end check and those two on isfinite.
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

bool readPoint(std::string_view line, eng::Vec2& out) {
  size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  return readNumber(line.substr(0, comma), out.x) && readNumber(line.substr(comma + 1), out.y);
}

}  // namespace

eng::Vec2 fallback(int index) {
  index = std::max(index, 0);
  int world = std::min(index / kWorldLevels, int(std::size(kWorldTops)) - 1);
  int k = index - world * kWorldLevels;
  // 500 levels have 499 steps between them, so the last one lands on the world's top: index 499
  // gives k = 499 and y = 203.14.
  float step = (kWorldTops[world] - kFirstY) / float(kWorldLevels - 1);
  return {kZigzagX[k % 4], kFirstY + step * float(k)};
}

std::vector<eng::Vec2> parse(std::string_view text, int count, std::string& problem) {
  std::vector<eng::Vec2> points(size_t(std::max(count, 0)));
  std::vector<bool> worldBroken(size_t(count / kWorldLevels + 1), false);
  int index = 0;
  for (size_t at = 0; index < count && at <= text.size(); ++index) {
    size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    if (at == text.size() || !readPoint(line, points[size_t(index)])) {
      if (problem.empty())
        problem = at == text.size() ? eng::format("it ends after {} of {} places", index, count)
                                    : eng::format("line {} is not \"x,y\": \"{}\"", index + 1, std::string(line));
      worldBroken[size_t(index / kWorldLevels)] = true;
    }
    at = end + 1;
  }
  for (; index < count; ++index) worldBroken[size_t(index / kWorldLevels)] = true;
  for (int i = 0; i < count; ++i)
    if (worldBroken[size_t(i / kWorldLevels)]) points[size_t(i)] = fallback(i);
  return points;
}

std::vector<eng::Vec2> load(int count) {
  std::optional<std::string> text = eng::loadTextAsset(kAssetName);
  std::string problem;
  std::vector<eng::Vec2> points = parse(text ? *text : std::string_view{}, count, problem);
  // An unread asset was parsed as empty text, so this replaces the message that it ended early.
  if (!text) problem = "it cannot be read";
  if (!problem.empty())
    eng::Log::error(eng::format("The map button places ({}) are damaged: {}; the worlds concerned show their "
                                "buttons on a plain zigzag", kAssetName, problem));
  return points;
}

}  // namespace MapPositionTable
