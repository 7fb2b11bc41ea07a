#pragma once

#include "ui/settings/pad_settings_menu.h"

namespace orvex {

/// The pad's settings in a session, with the switch that fades other players who come too close.
class PadSettingsMenuSynced : public PadSettingsMenu {
    DECLARE_TYPE(PadSettingsMenuSynced, PadSettingsMenu);

public:
    void LoadSavedValues() override;
    void OnDisableSpaceInvadersValueChanged(bool value);

private:
    Ref<Toggle> m_personalSpaceToggle;  ///< Optional.
};

}  // namespace orvex
