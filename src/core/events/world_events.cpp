/*
 * Describes the hub and menu events to reflection, so that conditions can read their listed fields
 * by name.
 */
#include "core/events/world_events.h"

namespace orvex {

DESCRIBE_TYPE(GameEventOnAreaEntered) {
    FIELD(m_areaEntered);
    FIELD(m_areaLeft);
}

DESCRIBE_TYPE(GameEventPlayerInSettings) { FIELD(m_inSettings); }

DESCRIBE_TYPE(GameEventGrabbableStashed) { FIELD(m_handSide); }

// The item, its type and its slot are not described, so a condition can tell this event only by
// its class.
DESCRIBE_TYPE(GameEventItemEquipped) {}

DESCRIBE_TYPE(GameEventItemPurchased) {
    FIELD(m_currency);
    FIELD(m_cost);
    FIELD(m_itemType);
}

DESCRIBE_TYPE(GameEventSpeechBubbleActivated) {}

DESCRIBE_TYPE(GameEventNextTipRequested) {}

DESCRIBE_TYPE(GameEventStepOnLilyPad) {}

DESCRIBE_TYPE(GameEventWorldInteractionProgressed) {
    FIELD(m_interactionID);
    FIELD(m_interactionElement);
}

DESCRIBE_TYPE(GameEventWorldInteractionComplete) {
    FIELD(m_interactionID);
    FIELD(m_score);
    FIELD(m_time);
    FIELD(m_completionState);
}

}  // namespace orvex
