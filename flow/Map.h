#pragma once
// A level button of the world map: shows its record's state and opens the level's pop-up when tapped.
// Children: 0 the face, 1 the level number, 2 to 4 the star slots.
#include "common/Player.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/world.h"

class Map : public eng::Component {
 public:
  static constexpr float kFaceScale = 1.3f;         // the face at rest
  static constexpr float kFacePressedScale = 1.4f;  // while pressed

  Player map;  // the level's record
  // The number's look (scene data): its height for up to two digits, less for longer numbers so they fit the
  // face; white while the level is open, dimmed while it is locked.
  float numberHeight = 0.3f;
  eng::Color numberColor = eng::Color::white();
  eng::Color lockedNumberColor{0.86f, 0.86f, 0.9f, 0.85f};

  void SetMapInfo();
  // Whether the button is drawn at all (its collider is left as it is): a map draws only the buttons near
  // its camera, so that a frame does not look through all 500.
  void setDrawn(bool drawn);
  bool drawn() const { return drawn_; }

  void onPointerDown() override;
  void onPointerUp() override;

 private:
  void setFaceScale(float scale) const;
  void showParts() const;
  // The star slots it lacks, made from the loader's templates (children kFirstStar on).
  void addStarSlots(const std::vector<eng::World::Template>& slots);
  bool drawn_ = true;
};
