#pragma once
// Scene data a component cannot do without. A scene built without it is a fault of the scene, found when the
// scene is built: the build stops with a SceneError that names the component's field, never a silently
// empty handle found later in play.
#include <stdexcept>
#include <string>

#include "engine/format.h"
#include "engine/log.h"

namespace scenes {

struct SceneError : std::logic_error {
  using std::logic_error::logic_error;
};

// The handle, or a SceneError naming `field` ("Timer.WinUI") when it is empty.
template <class Handle>
const Handle& required(const Handle& handle, const char* field) {
  if (!handle) {
    std::string what = eng::format("The scene gives {} no object", field);
    eng::Log::error(what);
    throw SceneError(what);
  }
  return handle;
}

}  // namespace scenes
