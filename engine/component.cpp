/*
 * Links a component to its world through the owning object: enabling is passed on to the world's
 * activation pass, and routines to its scheduler under this component's id.
 */
#include "engine/component.h"

#include "engine/format.h"

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed here, so the refresh can see the new value; a dead component only
  // records it.
  if (!dead_) world().refreshActivation(*owner_);
}

bool Component::isActiveAndEnabled() const { return enabledNow_ && !dead_; }

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  // The caller gets an empty handle and the routine's first step never runs.
  if (dead_ || !owner_->activeInHierarchy()) {
    Log::warning(eng::format("Routine '{}' not started: its object '{}' is inactive", name, owner_->name()));
    return {};
  }
  return world().scheduler().start(id(), std::move(routine), std::move(name));
}

void Component::stopRoutine(std::string_view name) { world().scheduler().stopByName(id(), name); }
void Component::stopAllRoutines() { world().scheduler().stopOwner(id()); }

}  // namespace eng
