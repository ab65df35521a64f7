#include "engine/focus_region.h"

#include "engine/focus.h"
#include "engine/world.h"

namespace eng {

void FocusRegion::onEnable() {
  EnabledList<FocusRegion>::add(world(), *this, listSlot_);
  FocusSystem::install(world());  // a region is moved by the focus system: any world with one has it
}

void FocusRegion::onDisable() {
  EnabledList<FocusRegion>::remove(world(), listSlot_);
  showFocus(false);
}

}  // namespace eng
