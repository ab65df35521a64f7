#pragma once
// The stones of the path between the level buttons and the scenery beside it, made a stretch of the map at a
// time as the camera comes near and switched off while it is far: a world of 500 levels would otherwise keep
// thousands of pictures to look through in every frame.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class MapScenery : public eng::Component {
 public:
  int worldNumber = 1;
  float buttonRadius = 0.45f;  // map units: nothing else stands this close to a level's place
  std::optional<eng::Vec2> pathEnd;  // where the path goes on to after the world's last level (a gate)
  static constexpr float kStretch = 8.f;  // map units of one stretch
  static constexpr float kReach = 11.f;   // stretches this far from the camera are kept on

  // Stretches made so far and switched on now (for tests and the run report).
  size_t stretchesMade() const;
  size_t stretchesShown() const;

  // Frames are needed while a stretch near the camera is still to be made.
  double wakeAfter() const override { return pending_ ? 0 : eng::kNoWake; }

 protected:
  void update() override;

 private:
  struct Piece {
    eng::Vec2 at;
    float size;
    int kind;  // -1 a path stone, -2 a patch of the trail, else a kind of scenery
  };
  void plan(const std::vector<eng::Vec2>& places);
  // `path`: the world's level places in order, and the path's end if it has one.
  void planPath(const std::vector<eng::Vec2>& path);
  void planScenery(const std::vector<eng::Vec2>& path);
  void add(const Piece& piece);
  void make(size_t stretch);
  float lowest_ = 0;
  std::vector<std::vector<Piece>> planned_;
  std::vector<eng::Ref<eng::SceneObject>> made_;
  std::vector<bool> madeOnce_;
  bool ready_ = false;
  bool pending_ = true;
  float lastY_ = NAN;
};
