/*
 * Registers the developer menu's types; only `DebugMenu` exposes operations.
 */
#include "devtools/menus/debug_menu.h"

namespace orvex {

DESCRIBE_TYPE(DebugMenu) {
    // `DEBUG_MENU_LOG` builds these names as Log, kind, Message, so renaming them breaks its
    // callers.
    OPERATION(LogConsoleMessage);
    OPERATION(LogPoolMessage);
}
DESCRIBE_TYPE(DebugMenuApplicationStatus) {}
DESCRIBE_TYPE(DebugMenuLoader) {}
DESCRIBE_TYPE(GameDebugger) {}
DESCRIBE_TYPE(MissionDebugger) {}
DESCRIBE_TYPE(MissionDebuggingDisplay) {}
DESCRIBE_TYPE(MissionDebuggingMenu) {}

}  // namespace orvex
