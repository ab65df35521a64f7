// Writes and checks the world maps' level button positions: assets/MapPositions.txt, one "x,y" line per level,
// level 1 first. Each world's 500 points are in that world's own map coordinates.
//
//   map_positions <file>           write the table, then check what was written
//   map_positions --check <file>   re-read the table and test it against the rules below
//
// Standard library only, so it also builds alone:
//   g++ -std=c++20 -O2 tools/map_positions.cpp -o /tmp/map_positions
// The path is a smooth winding curve per world; buttons are spaced evenly along it, so the same program
// always writes the same file.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 2500;
constexpr int kWorldLevels = 500;
constexpr double kPi = 3.14159265358979323846;
constexpr double kWobble = 0.35;  // below 1, so the path always climbs

struct Point {
  double x;
  double y;
};

// How each world's path winds. The first points and the tops are the map art's fixed points; the rest
// follows a sine whose wavelength is solved so that buttons lie `spacing` apart along the path.
struct WorldPath {
  std::vector<Point> start;  // the world's first levels, in order
  std::vector<Point> end;    // its last levels (world 5 ends in a short climb to the summit)
  double top;                // y of the world's last level
  double spacing;            // distance between neighbouring buttons along the path
  double amplitude;          // how far the path swings from the middle
  double swell;              // the swing grows and shrinks by this much over `swellLength`
  double swellLength;
  double minDistance;        // buttons of this world must stay this far apart (their size on the map)
};

const std::array<WorldPath, 5>& worldPaths() {
  static const std::array<WorldPath, 5> paths{{
      {{{0.71, -3.2}, {-0.15, -3.06}, {-0.827, -2.625}, {0.057, -2.362}, {0.972, -2.282}, {1.099, -1.558}},
       {},
       203.14, 0.86, 1.62, 0.22, 37.0, 0.6},
      {{{0.3645833, -1.73}, {-0.9583333, -1.4}}, {}, 558.36, 1.62, 1.55, 0.25, 61.0, 0.95},
      {{{0.45, -2.95}, {1.363, -2.448}}, {}, 274.28, 0.98, 1.6, 0.2, 43.0, 0.95},
      {{{0.099, -0.373}, {-0.841, 0.032}}, {}, 303.76, 1.04, 1.6, 0.22, 47.0, 0.95},
      {{{-0.42, -3.05}}, {{-0.35, 451.06}, {0.35, 451.92}, {-0.3, 452.63}}, 452.63, 1.38, 1.6, 0.25, 53.0, 0.95},
  }};
  return paths;
}

// x of the path at height y: a sine started at the anchor, heading the way the fixed points head.
struct Curve {
  Point anchor;
  double phase0;
  double wavelength;
  double amplitude;
  double swell;
  double swellLength;

  double amplitudeAt(double y) const {
    return amplitude + swell * std::sin(2 * kPi * (y - anchor.y) / swellLength);
  }
  // The turns come closer together and further apart along the way, so the path never looks stamped out.
  double phaseAt(double y) const {
    double d = y - anchor.y, wobbleLength = 0.7 * swellLength;
    return phase0 + 2 * kPi / wavelength * (d + kWobble * wobbleLength / (2 * kPi) * std::sin(2 * kPi * d / wobbleLength));
  }
  double xAt(double y) const { return amplitudeAt(y) * std::sin(phaseAt(y)); }
};

Curve curveFor(const WorldPath& path, double wavelength) {
  const Point& a = path.start.back();
  const Point& before = path.start.size() > 1 ? path.start[path.start.size() - 2] : Point{a.x - 1, a.y - 1};
  double s = std::asin(std::clamp(a.x / path.amplitude, -1.0, 1.0));
  double phase0 = a.x >= before.x ? s : kPi - s;  // sine rising where the path heads right
  return Curve{a, phase0, wavelength, path.amplitude, path.swell, path.swellLength};
}

constexpr double kStep = 0.0005;  // height step of the walk along the path

// `steps` points after the anchor, each `spacing` in a straight line from the one before, so that buttons in
// a tight turn stay as far apart as on a straight.
std::vector<Point> walk(const Curve& c, double spacing, int steps) {
  std::vector<Point> points;
  Point last = c.anchor;
  for (double y = c.anchor.y + kStep; int(points.size()) < steps && y < c.anchor.y + 5000; y += kStep) {
    Point p{c.xAt(y), y};
    if (std::hypot(p.x - last.x, p.y - last.y) >= spacing) {
      points.push_back(p);
      last = p;
    }
  }
  return points;
}

// The path whose `steps` buttons end at height yEnd: a longer wavelength winds less and climbs faster. The
// last small error is taken out by stretching the heights, so the world ends exactly at yEnd.
std::vector<Point> pathTo(const WorldPath& path, double yEnd, int steps) {
  double lo = 1.0, hi = 400.0;
  for (int i = 0; i < 60; ++i) {
    double mid = 0.5 * (lo + hi);
    std::vector<Point> points = walk(curveFor(path, mid), path.spacing, steps);
    if (points.back().y < yEnd) lo = mid; else hi = mid;
  }
  Curve curve = curveFor(path, 0.5 * (lo + hi));
  std::vector<Point> points = walk(curve, path.spacing, steps);
  double stretch = (yEnd - curve.anchor.y) / (points.back().y - curve.anchor.y);
  for (Point& p : points) p.y = curve.anchor.y + (p.y - curve.anchor.y) * stretch;
  points.back().y = yEnd;
  return points;
}

std::vector<Point> worldPoints(const WorldPath& path) {
  int free = kWorldLevels - int(path.start.size()) - int(path.end.size());
  // With an ending climb, the free path stops a button's spacing below it.
  double yEnd = path.end.empty() ? path.top : path.end.front().y - 0.95;
  std::vector<Point> points = path.start;
  for (const Point& p : pathTo(path, yEnd, free)) points.push_back(p);
  points.insert(points.end(), path.end.begin(), path.end.end());
  return points;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", std::round(v * 1e7) / 1e7);
  return text;
}

bool write(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  for (const WorldPath& path : worldPaths())
    for (const Point& p : worldPoints(path)) out << number(p.x) << ',' << number(p.y) << '\n';
  out.close();
  if (!out) std::cerr << "cannot write " << file << "\n";
  return bool(out);
}

std::vector<Point> read(const std::string& file, std::string& error) {
  std::ifstream in(file);
  std::vector<Point> points;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Point p{};
    char comma = 0;
    if (!(fields >> p.x >> comma >> p.y) || comma != ',' || !std::isfinite(p.x) || !std::isfinite(p.y)) {
      error = "line " + std::to_string(points.size() + 1) + " is not \"x,y\": " + line;
      return {};
    }
    points.push_back(p);
  }
  if (points.size() != kLevels) error = "expected " + std::to_string(kLevels) + " lines, found " +
                                        std::to_string(points.size());
  return points;
}

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every world climbs, stays inside the map's width, keeps its fixed points, keeps its buttons apart and reads
// as one path: buttons three or more steps apart along it are clearly further apart than neighbours.
int check(const std::string& file) {
  std::string error;
  std::vector<Point> points = read(file, error);
  if (!error.empty()) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  int faults = 0;
  auto fault = [&](int level, const std::string& what) {
    if (++faults <= 20) std::cerr << file << ": level " << level << ": " << what << "\n";
  };
  for (int w = 0; w < 5; ++w) {
    const WorldPath& path = worldPaths()[size_t(w)];
    int base = w * kWorldLevels, last = base + kWorldLevels - 1;
    auto fixed = [&](int index, const Point& want) {
      if (distance(points[size_t(index)], want) > 1e-6) fault(index + 1, "is not at its fixed point");
    };
    for (size_t k = 0; k < path.start.size(); ++k) fixed(base + int(k), path.start[k]);
    for (size_t k = 0; k < path.end.size(); ++k) fixed(last + 1 - int(path.end.size()) + int(k), path.end[k]);
    if (std::abs(points[size_t(last)].y - path.top) > 1e-6) fault(last + 1, "world top is not " + number(path.top));
    double nearest = 1e9, nearestApart = 1e9;
    for (int i = base; i <= last; ++i) {
      const Point& p = points[size_t(i)];
      if (std::abs(p.x) > 2.2) fault(i + 1, "x " + number(p.x) + " leaves the map");
      if (i > base && p.y <= points[size_t(i - 1)].y) fault(i + 1, "does not climb");
      for (int j = base; j < i; ++j) {
        double d = distance(p, points[size_t(j)]);
        nearest = std::min(nearest, d);
        if (i - j >= 3) nearestApart = std::min(nearestApart, d);
      }
    }
    std::string world = "world " + std::to_string(w + 1);
    if (nearest < path.minDistance) fault(base + 1, world + " has buttons " + number(nearest) + " apart");
    if (nearestApart < 1.5 * path.minDistance)
      fault(base + 1, world + "'s path comes back within " + number(nearestApart) + " of itself");
    std::cout << world << ": y " << number(points[size_t(base)].y) << " to " << number(points[size_t(last)].y)
              << ", nearest buttons " << number(nearest) << ", nearest further along " << number(nearestApart) << "\n";
  }
  return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--check") return check(args[1]);
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) return write(args[0]) ? check(args[0]) : 1;
  std::cerr << "usage: map_positions <file> | map_positions --check <file>\n";
  return 2;
}
