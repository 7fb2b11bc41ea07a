/*
 * Small helpers that set an animator flag or stop particle systems in a hierarchy, and read the
 * duration of a tween path that may be null.
 */
#include "core/utility/motion_utils.h"

#include "engine/animation/animator/animator.h"
#include "engine/animation/tween/tween_path.h"
#include "engine/particles/particle_system.h"

namespace orvex::Utils {

void SetBoolParamOnAnimatorInHierarchy(const Ref<Object>& object, AnimatorId parameter, bool value) {
    if (!object) return;
    if (const Ref<Animator> animator = object->GetComponentInChildren<Animator>()) animator->SetBool(parameter, value);
}

void StopAllPFXInHierarchy(const Object& object) {
    for (const Ref<ParticleSystem>& system : object.GetComponentsInChildren<ParticleSystem>()) {
        // Descendants are skipped because the loop already reaches the systems below.
        system->Stop(Descendants::Skip);
    }
}

float GetPathDuration(const Ref<TweenPath>& path) { return path ? path->Duration() : 0; }

}  // namespace orvex::Utils
