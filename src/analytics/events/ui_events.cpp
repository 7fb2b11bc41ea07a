/*
 * Describes the screen, quit-menu and pad records to reflection, which sends each listed field
 * under its own name.
 */
#include "analytics/events/ui_events.h"

namespace orvex::Analytics::Events {

DESCRIBE_TYPE(UIInteraction) {
    FIELD(screen);
    FIELD(component);
}

DESCRIBE_TYPE(PhysicalUIInteraction) {
    FIELD(screen);
    FIELD(component);
    FIELD(hand);
}

DESCRIBE_TYPE(UIScreenDisplayed) { FIELD(screen); }

DESCRIBE_TYPE(UIScreenClosed) {
    FIELD(screen);
    FIELD(timeSpentOnScreen);
}

// The event's name is the whole message here, as there are no parameters.
DESCRIBE_TYPE(QuitMenuOpened) {}

DESCRIBE_TYPE(QuitMenuClosed) {}

DESCRIBE_TYPE(PadOpened) {}

DESCRIBE_TYPE(PadClosed) { FIELD(timeSpentInPad); }

DESCRIBE_TYPE(PadPanelDisplayed) { FIELD(panelType); }

DESCRIBE_TYPE(PadPanelClosed) {
    FIELD(panelType);
    FIELD(toPanelType);
    FIELD(timeSpentOnScreen);
}

}  // namespace orvex::Analytics::Events
