#include "devtools/menus/debug_menu_toggle.h"

#include "devtools/menus/debug_menu_display.h"
#include "engine/input/desktop_input.h"

namespace orvex {

DESCRIBE_TYPE(DebugMenuToggle) {
    FIELD(m_display).Required();
    FIELD(m_key);
}

void DebugMenuToggle::OnFrame() {
    if (DesktopInput::Get().Keys().Down(m_key)) m_display->ToggleDebugMenu();
}

}  // namespace orvex
