#pragma once
// Named animation clips on an object: linear (or eased) curves on the local position, scale, z rotation,
// a sprite's alpha and the animation component's own enabled flag, with events at given times.
// Clips advance in the animation step of the frame (after the routines, before the late updates).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace eng {

enum class AnimProperty { PosX, PosY, PosZ, ScaleX, ScaleY, RotZ, Alpha, Enabled };
enum class Ease { Linear, InOut, Out, In };

// Maps linear progress u in [0, 1] through the ease (0 -> 0, 1 -> 1 exactly).
float easeValue(Ease ease, float u);

struct Keyframe {
  float time;
  float value;
};

// Values hold the first key before it and the last key after it. Enabled curves step: each key holds until
// the next, and a value >= 0.5 switches on the Animation of the target (off pauses that animation).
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

// Plays one clip at a time; play() replaces what plays. Each frame the clip time moves by the frame's delta
// times the speed, the curves are applied, then the events reached since the last frame fire in the order of
// play, each once per pass (a looping clip re-arms them on every wrap). A clip that is not looping ends
// exactly on its end values (its first values when backwards) and stops; stop() keeps the values as they are.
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
  const Clip* clip(std::string_view name) const;

  // Advance by unscaled time: menus that animate while the time scale is 0.
  bool unscaledTime = false;

 protected:
  void animate() override;
  // While the playing clip holds every value still (a rest between two hops of an idle loop), frames are not
  // needed until the next change, event or the clip's end.
  double wakeAfter() const override;
  bool wakesOnRealTime() const override { return unscaledTime; }

 private:
  void apply(const Clip& clip, float t);
  // Fires, in the direction of play, the events of [from, to] not yet fired in this pass. An event may
  // destroy this component or change what plays: callers check interrupted() afterwards.
  void fireEvents(const Clip& clip, float from, float to);
  bool interrupted(uint64_t generation) const { return !alive() || generation != generation_; }
  const Clip& playingClip() const { return clips_[size_t(playing_)]; }
  void advanceOnce(float length, float delta);
  void advanceLooping(float length, float delta);
  int indexOf(std::string_view name) const;
  void checkTargets(const Clip& clip) const;
  std::vector<Clip> clips_;
  int playing_ = -1;
  float time_ = 0;
  float speed_ = 1;
  std::vector<bool> fired_;  // per event of the playing clip, in the current pass
  uint64_t generation_ = 0;  // bumps on every play/stop/clip edit, so an event can end the advance
};

}  // namespace eng
