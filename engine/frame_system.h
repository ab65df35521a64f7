#pragma once
// A system of a world run once a frame from its frame hooks (UI input, focus): one of a kind per world, found
// again by a second install, and owned by the hook that runs it, so it lives exactly as long as its world.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace eng {

// `make` builds the system the first time. T has handle(), called every frame, and wakeAfter(): real seconds
// until it next has work without input (kNoWake: none), so that a still window can sleep.
template <class T, class Make>
T& installFrameSystem(World& world, Make make) {
  static std::vector<std::pair<const World*, T*>> installed;
  for (const auto& [w, system] : installed)
    if (w == &world) return *system;
  std::shared_ptr<T> system(make(), [](T* gone) {
    std::erase_if(installed, [gone](const auto& entry) { return entry.second == gone; });
    delete gone;
  });
  installed.emplace_back(&world, system.get());
  world.addFrameHook([system] { system->handle(); }, [system] { return system->wakeAfter(); });
  return *system;
}

}  // namespace eng
