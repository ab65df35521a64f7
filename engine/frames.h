#pragma once
// Object frames for drawing and hit tests: SceneObject::localMatrix without the sine and cosine when the
// object is not turned, which most are.
#include "engine/scene_object.h"

namespace eng {

inline Affine localFrame(const SceneObject& o) {
  if (o.localRotation != 0) return o.localMatrix();
  Affine m;
  m.a = o.localScale.x;
  m.d = o.localScale.y;
  m.tx = o.localPosition.x;
  m.ty = o.localPosition.y;
  m.tz = o.localPosition.z;
  return m;
}

inline Affine worldFrame(const SceneObject& o) {
  Affine m = localFrame(o);
  for (const SceneObject* p = o.parent(); p; p = p->parent()) m = localFrame(*p).then(m);
  return m;
}

}  // namespace eng
