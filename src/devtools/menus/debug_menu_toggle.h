#pragma once

#include "core/prelude.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace orvex {

class DebugMenuDisplay;

/// Opens and closes a developer panel from the desktop keyboard.
class DebugMenuToggle : public Component {
    DECLARE_TYPE(DebugMenuToggle, Component);

private:
    void OnFrame() override;

    Ref<DebugMenuDisplay> m_display;
    Key m_key = Key::F2;
};

}  // namespace orvex
