#pragma once
// Named animation clips on an object: linear (or eased) curves on the local position, scale, z rotation,
// a sprite's alpha and the animation component's own enabled flag, with events at given times.
// Clips advance in the animation step of the frame (after the routines, before the late updates).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace eng {

enum class AnimProperty { PosX, PosY, PosZ, ScaleX, ScaleY, RotZ, Alpha, Enabled };
enum class Ease { Linear, InOut, Out, In };

struct Keyframe {
  float time;
  float value;
};

struct Curve {
  std::string path;  // child path from the animated object ("" = itself; "0" = first child; "0/1" ...)
  AnimProperty property;
  std::vector<Keyframe> keys;  // sorted by time
  Ease ease = Ease::Linear;
};

struct AnimEvent {
  float time;
  std::function<void()> fire;  // capture handles (Ref), never raw `this` of another object
};

struct Clip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<AnimEvent> events;
};

class Animation : public Component {
 public:
  void addClip(Clip clip);  // replaces a clip of the same name
  void removeClip(std::string_view name);
  bool hasClip(std::string_view name) const;
  // Starts the clip from its beginning (speed < 0: from its end, backwards). False if there is no such clip.
  bool play(std::string_view name, float speed = 1.f);
  void stop();
  bool isPlaying(std::string_view name) const;
  bool isPlaying() const;
  float clipTime() const { return time_; }

 protected:
  void animate() override;

 private:
  void apply(const Clip& clip, float t);
  void fireEvents(const Clip& clip, float from, float to);
  std::vector<Clip> clips_;
  int playing_ = -1;
  float time_ = 0;
  float speed_ = 1;
};

}  // namespace eng
