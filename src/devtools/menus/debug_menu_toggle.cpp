/*
 * Toggles the panel on a key press and passes logged errors to it, through one string that the log
 * callback fills and the frame step empties under the same lock.
 */
#include "devtools/menus/debug_menu_toggle.h"

#include "devtools/menus/debug_menu_display.h"
#include "engine/input/desktop_input.h"

namespace orvex {

DESCRIBE_TYPE(DebugMenuToggle) {
    FIELD(m_display).Required();
    FIELD(m_key);
}

void DebugMenuToggle::OnCreate() {
    m_errors = std::make_unique<LogListener>([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        // The words after the place that logged it: "Cannot read the recording motion.rec".
        const size_t place = line.rfind(": ");
        const std::scoped_lock lock(m_errorMutex);
        // Only the latest error is kept; "Net: Join: timed out" leaves "timed out", and a line
        // without ": " is kept whole.
        m_lastError = line.substr(place == std::string_view::npos ? 0 : place + 2);
    });
}

void DebugMenuToggle::OnDestroy() { m_errors.reset(); }

void DebugMenuToggle::OnFrame() {
    if (DesktopInput::Get().Keys().Down(m_key)) m_display->ToggleDebugMenu();
    std::string error;
    {
        const std::scoped_lock lock(m_errorMutex);
        // Swapping under the lock keeps the display call outside it and empties the slot, so an
        // error shows once, or is dropped if the panel is inactive.
        error.swap(m_lastError);
    }
    if (!error.empty() && m_display->Owner().IsActive()) m_display->ShowDebugMessage(error);
}

}  // namespace orvex
