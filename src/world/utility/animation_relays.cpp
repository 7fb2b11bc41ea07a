/*
 * Describes the relays' event lists as fields and their methods as operations, each operation
 * raising one list, so that what follows is set per object.
 */
#include "world/utility/animation_relays.h"

namespace orvex {

DESCRIBE_TYPE(AnimationEventRelay) {
    FIELD(m_recycleTriggered);
    FIELD(m_resetTextTriggered);
    FIELD(m_updateUiTriggered);
    FIELD(m_playSoundTriggered);
    FIELD(m_activateObjectTriggered);
    FIELD(m_deactivateObjectTriggered);
    OPERATION(Recycle);
    OPERATION(ResetText);
    OPERATION(UpdateUi);
    OPERATION(PlaySound);
    OPERATION(ActivateObject);
    OPERATION(DeactivateObject);
}

DESCRIBE_TYPE(AnimationTriggerEvent) {
    FIELD(m_animationEvent);
    OPERATION(TriggerAnimationEvent);
}

}  // namespace orvex
