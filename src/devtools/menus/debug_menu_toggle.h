#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/prelude.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/system/log.h"

namespace orvex {

class DebugMenuDisplay;

/// Opens and closes a developer panel from the desktop keyboard, and shows on it the errors that the game logs, so
/// that a control that failed says so where it was clicked.
class DebugMenuToggle : public Component {
    DECLARE_TYPE(DebugMenuToggle, Component);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<DebugMenuDisplay> m_display;
    Key m_key = Key::F2;

    // Errors may be logged on any thread; the panel shows them on the main one.
    std::unique_ptr<engine::LogListener> m_errors;
    std::mutex m_errorMutex;
    std::string m_lastError;
};

}  // namespace orvex
