#include "engine/animation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/alpha_target.h"
#include "engine/format.h"
#include "engine/frame_time.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {
namespace {

// Frame times add up in float: 30 frames of 1/60 s may land a hair before 0.5 s. Anything this close to
// a key, an event or the clip's end counts as reached.
constexpr float kTimeEpsilon = 1e-4f;
// A very short looping clip and a long frame: beyond this many wraps in one frame, skip ahead.
constexpr int kMaxWrapsPerFrame = 64;
constexpr float kForever = std::numeric_limits<float>::infinity();

float clipLength(const Clip& clip) {
  if (clip.length > 0) return clip.length;
  float last = 0;  // no length given: the last key or event
  for (const Curve& c : clip.curves)
    if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
  for (const AnimEvent& e : clip.events) last = std::max(last, e.time);
  return last;
}

// "" is the object itself, "0" its first child, "0/2" the third child of the first child.
SceneObject* resolvePath(SceneObject& root, std::string_view path) {
  SceneObject* at = &root;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    size_t index = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size()) return nullptr;
    at = at->child(index);
    if (!at || at->isDead()) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// An on/off flag holds each key's value until the next key (a fade between on and off means nothing).
float evaluateStep(const std::vector<Keyframe>& keys, float t) {
  auto next = std::upper_bound(keys.begin(), keys.end(), t + kTimeEpsilon,
                               [](float time, const Keyframe& key) { return time < key.time; });
  return next == keys.begin() ? keys.front().value : std::prev(next)->value;
}

float evaluate(const Curve& curve, float t) {
  const std::vector<Keyframe>& keys = curve.keys;
  if (curve.property == AnimProperty::Enabled) return evaluateStep(keys, t);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe& key) { return time < key.time; });
  auto prev = std::prev(next);
  float span = next->time - prev->time;
  float u = span > 0 ? (t - prev->time) / span : 1.f;
  return lerp(prev->value, next->value, easeValue(curve.ease, u));
}

void setProperty(SceneObject& target, AnimProperty property, float value) {
  switch (property) {
    case AnimProperty::PosX: target.localPosition.x = value; break;
    case AnimProperty::PosY: target.localPosition.y = value; break;
    case AnimProperty::PosZ: target.localPosition.z = value; break;
    case AnimProperty::ScaleX: target.localScale.x = value; break;
    case AnimProperty::ScaleY: target.localScale.y = value; break;
    case AnimProperty::RotZ: target.localRotation = value; break;
    case AnimProperty::Alpha:
      if (float* alpha = alphaTarget(target)) *alpha = value;
      break;
    case AnimProperty::Enabled:
      if (auto* animation = target.getComponent<Animation>()) animation->setEnabled(value >= 0.5f);
      break;
  }
}

// Clip seconds from t during which the curve's value stays as it is (infinite: for good).
float stillFor(const Curve& curve, float t) {
  const std::vector<Keyframe>& keys = curve.keys;
  if (keys.empty()) return kForever;
  auto next = std::upper_bound(keys.begin(), keys.end(), t + kTimeEpsilon,
                               [](float time, const Keyframe& key) { return time < key.time; });
  auto i = size_t(next - keys.begin());
  float held = i == 0 ? keys.front().value : keys[i - 1].value;
  if (curve.property == AnimProperty::Enabled) {  // steps: the value changes at the next key that differs
    for (size_t j = i; j < keys.size(); ++j)
      if (keys[j].value != held) return keys[j].time - t;
    return kForever;
  }
  if (i > 0 && i < keys.size() && keys[i].value != held) return 0;  // on a slope now
  for (size_t j = i; j + 1 < keys.size(); ++j)
    if (keys[j + 1].value != keys[j].value) return std::max(0.f, keys[j].time - t);
  return kForever;
}

}  // namespace

double Animation::wakeAfter() const {
  if (playing_ < 0) return kNoWake;
  if (speed_ <= 0) return 0;
  const Clip& clip = playingClip();
  float hold = clipLength(clip) - time_;  // its end: a clip that stops, or a loop that starts again
  for (const AnimEvent& e : clip.events)
    if (e.time > time_ + kTimeEpsilon) hold = std::min(hold, e.time - time_);
  for (const Curve& c : clip.curves) hold = std::min(hold, stillFor(c, time_));
  return hold <= kTimeEpsilon ? 0.0 : double(hold / speed_);
}

float easeValue(Ease ease, float u) {
  u = clamp01(u);
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::In: return u * u;
    case Ease::Out: return u * (2.f - u);
    case Ease::InOut: return u * u * (3.f - 2.f * u);
  }
  return u;
}

// ---- clips ----

int Animation::indexOf(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return int(i);
  return -1;
}

void Animation::addClip(Clip clip) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  for (Curve& c : clip.curves) std::stable_sort(c.keys.begin(), c.keys.end(), byTime);
  std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
  int index = indexOf(clip.name);
  if (index < 0) {
    clips_.push_back(std::move(clip));
    return;
  }
  if (index == playing_) stop();  // its events and length may differ: start it again to play the new one
  clips_[size_t(index)] = std::move(clip);
}

void Animation::removeClip(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) return;
  if (index == playing_) stop();
  clips_.erase(clips_.begin() + index);
  if (playing_ > index) --playing_;
}

bool Animation::hasClip(std::string_view name) const { return indexOf(name) >= 0; }

const Clip* Animation::clip(std::string_view name) const {
  int index = indexOf(name);
  return index < 0 ? nullptr : &clips_[size_t(index)];
}

void Animation::checkTargets(const Clip& clip) const {
  for (const Curve& c : clip.curves) {
    SceneObject* target = resolvePath(object(), c.path);
    const char* problem = nullptr;
    if (c.keys.empty()) problem = "has no keys";
    else if (!target) problem = "names no child";
    else if (c.property == AnimProperty::Alpha && !alphaTarget(*target)) problem = "finds nothing with an alpha";
    else if (c.property == AnimProperty::Enabled && !target->getComponent<Animation>())
      problem = "finds no animation to switch";
    if (problem)
      Log::warning(eng::format("Clip \"{}\" on '{}': the curve at path \"{}\" {}; it is skipped", clip.name,
                               object().name(), c.path, problem));
  }
}

// ---- playing ----

bool Animation::play(std::string_view name, float speed) {
  int index = indexOf(name);
  if (index < 0) {
    Log::warning(eng::format("Animation on '{}' has no clip \"{}\"", object().name(), name));
    return false;
  }
  const Clip& c = clips_[size_t(index)];
  playing_ = index;
  speed_ = speed;
  time_ = speed < 0 ? clipLength(c) : 0.f;
  fired_.assign(c.events.size(), false);
  ++generation_;
  checkTargets(c);
  return true;
}

void Animation::stop() {
  playing_ = -1;
  ++generation_;
}

bool Animation::isPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[size_t(playing_)].name == name;
}

bool Animation::isPlaying() const { return playing_ >= 0; }

void Animation::animate() {
  if (playing_ < 0) return;
  const FrameTime& frame = world().time();
  float delta = (unscaledTime ? frame.unscaledDelta : frame.delta) * speed_;
  const Clip& c = playingClip();
  float length = clipLength(c);
  if (c.loop && length > kTimeEpsilon) advanceLooping(length, delta);
  else advanceOnce(length, delta);
}

void Animation::advanceOnce(float length, float delta) {
  const uint64_t generation = generation_;
  const bool backwards = speed_ < 0;
  float from = time_;
  time_ = std::clamp(time_ + delta, 0.f, length);
  bool ended = backwards ? time_ <= kTimeEpsilon : time_ >= length - kTimeEpsilon;
  if (ended) time_ = backwards ? 0.f : length;  // the end values, exactly
  apply(playingClip(), time_);
  if (interrupted(generation)) return;
  fireEvents(playingClip(), from, time_);
  if (interrupted(generation)) return;
  if (ended) stop();
}

// Each wrap finishes the pass (its remaining events), then starts the next with every event armed again.
void Animation::advanceLooping(float length, float delta) {
  const uint64_t generation = generation_;
  const bool backwards = speed_ < 0;
  const float passEnd = backwards ? 0.f : length;
  float t = time_ + delta;
  for (int wraps = 0; backwards ? t <= kTimeEpsilon : t >= length - kTimeEpsilon; ++wraps) {
    if (wraps == kMaxWrapsPerFrame) {
      t = std::fmod(t, length);
      if (t < 0) t += length;
      break;
    }
    fireEvents(playingClip(), time_, passEnd);
    if (interrupted(generation)) return;
    std::fill(fired_.begin(), fired_.end(), false);
    time_ = backwards ? length : 0.f;
    t += backwards ? length : -length;
  }
  float from = time_;
  time_ = std::clamp(t, 0.f, length);
  apply(playingClip(), time_);
  if (interrupted(generation)) return;
  fireEvents(playingClip(), from, time_);
}

void Animation::apply(const Clip& clip, float t) {
  for (const Curve& c : clip.curves) {
    if (c.keys.empty()) continue;
    if (SceneObject* target = resolvePath(object(), c.path)) setProperty(*target, c.property, evaluate(c, t));
  }
}

void Animation::fireEvents(const Clip& clip, float from, float to) {
  const float low = std::min(from, to) - kTimeEpsilon;
  const float high = std::max(from, to) + kTimeEpsilon;
  const bool backwards = speed_ < 0;
  const uint64_t generation = generation_;
  const size_t count = std::min(clip.events.size(), fired_.size());
  for (size_t k = 0; k < count; ++k) {
    size_t i = backwards ? count - 1 - k : k;
    // Re-read the clip: an earlier event may have added clips and moved them.
    const AnimEvent& event = playingClip().events[i];
    if (fired_[i] || event.time < low || event.time > high) continue;
    fired_[i] = true;
    std::function<void()> fire = event.fire;  // a copy: the event may replace its own clip
    if (fire) fire();
    if (interrupted(generation)) return;
  }
}

}  // namespace eng
