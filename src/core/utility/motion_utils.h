#pragma once

#include "core/prelude.h"
#include "engine/animation/animator/animator_id.h"
#include "engine/scene/object.h"

namespace engine {
class TweenPath;
}

namespace orvex::Utils {

/// On the first active animator at or below the object, if there is one.
void SetBoolParamOnAnimatorInHierarchy(const Ref<Object>& object, AnimatorId parameter, bool value);

/// Particles that are already out live on.
void StopAllPFXInHierarchy(const Object& object);

/// Seconds for one pass, also of a path that is authored by its speed; 0 for none.
float GetPathDuration(const Ref<TweenPath>& path);

}  // namespace orvex::Utils
