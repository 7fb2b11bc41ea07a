#pragma once

#include "analytics/events/event_text.h"

// The application itself, its areas and their objects.

namespace orvex::Analytics::Events {

struct ApplicationStart {
    DECLARE_RECORD(ApplicationStart);
};

struct ApplicationQuit {
    DECLARE_RECORD(ApplicationQuit);
};

struct ApplicationPause {
    DECLARE_RECORD(ApplicationPause);
};

struct ApplicationResume {
    DECLARE_RECORD(ApplicationResume);
};

struct AreaEnter {
    DECLARE_RECORD(AreaEnter);

    EventText areaEntered;
};

struct AreaExit {
    DECLARE_RECORD(AreaExit);

    EventText areaExited;
    float timeSpentInArea = 0;  ///< Unscaled seconds.
    bool wasHoldingObject = false;
};

struct SceneInteraction {
    DECLARE_RECORD(SceneInteraction);

    EventText areaName;
    EventText objectInteracted;
    EventText interactionSource;  ///< "Arrow", or the name of the colliding object.
};

struct ObjectGrabbed {
    DECLARE_RECORD(ObjectGrabbed);

    EventText areaName;
    EventText objectName;
    EventText hand;
};

struct ObjectReleased {
    DECLARE_RECORD(ObjectReleased);

    EventText areaName;
    EventText objectName;
    EventText hand;  ///< "N/A" when no hand held it.
};

}  // namespace orvex::Analytics::Events
