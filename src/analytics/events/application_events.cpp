/*
 * Describes the fields of the application, area and object events to the reflection system, under
 * the names that their members have in code.
 */
#include "analytics/events/application_events.h"

namespace orvex::Analytics::Events {

// Has no fields: that it happened is all it tells.
DESCRIBE_TYPE(ApplicationStart) {}

DESCRIBE_TYPE(ApplicationQuit) {}

DESCRIBE_TYPE(ApplicationPause) {}

DESCRIBE_TYPE(ApplicationResume) {}

DESCRIBE_TYPE(AreaEnter) { FIELD(areaEntered); }

DESCRIBE_TYPE(AreaExit) {
    FIELD(areaExited);
    FIELD(timeSpentInArea);
    FIELD(wasHoldingObject);
}

DESCRIBE_TYPE(SceneInteraction) {
    FIELD(areaName);
    FIELD(objectInteracted);
    FIELD(interactionSource);
}

DESCRIBE_TYPE(ObjectGrabbed) {
    FIELD(areaName);
    FIELD(objectName);
    FIELD(hand);
}

DESCRIBE_TYPE(ObjectReleased) {
    FIELD(areaName);
    FIELD(objectName);
    FIELD(hand);
}

}  // namespace orvex::Analytics::Events
