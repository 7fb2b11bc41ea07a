/*
 * Holds the data of interface events as flat records, with separate ones for showing and closing a
 * screen or a pad panel. The closing records carry the time spent, so it need not be worked out
 * from two events.
 */
#pragma once

#include "analytics/events/event_text.h"

// Screens and the pad. Times are in seconds.

namespace orvex::Analytics::Events {

struct UIInteraction {
    DECLARE_RECORD(UIInteraction);

    EventText screen;
    EventText component;
};

// Repeats the fields of UIInteraction instead of deriving from it, so a field added there does not
// appear here.
struct PhysicalUIInteraction {
    DECLARE_RECORD(PhysicalUIInteraction);

    EventText screen;
    EventText component;
    EventText hand;  ///< Left unset without a hand.
};

struct UIScreenDisplayed {
    DECLARE_RECORD(UIScreenDisplayed);

    EventText screen;
};

struct UIScreenClosed {
    DECLARE_RECORD(UIScreenClosed);

    EventText screen;
    float timeSpentOnScreen = 0;
};

struct QuitMenuOpened {
    DECLARE_RECORD(QuitMenuOpened);
};

struct QuitMenuClosed {
    DECLARE_RECORD(QuitMenuClosed);
};

struct PadOpened {
    DECLARE_RECORD(PadOpened);
};

struct PadClosed {
    DECLARE_RECORD(PadClosed);

    float timeSpentInPad = 0;
};

struct PadPanelDisplayed {
    DECLARE_RECORD(PadPanelDisplayed);

    EventText panelType;
};

struct PadPanelClosed {
    DECLARE_RECORD(PadPanelClosed);

    EventText panelType;
    EventText toPanelType;
    float timeSpentOnScreen = 0;
};

}  // namespace orvex::Analytics::Events
