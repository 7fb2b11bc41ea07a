/*
 * Binds one toggle to the saved DisableSpaceInvaders setting, loading it after the base menu's
 * values.
 */
#include "multiplayer/pad/pad_settings_menu_synced.h"

#include "core/saves/objects/settings_data.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {

DESCRIBE_TYPE(PadSettingsMenuSynced) {
    FIELD(m_personalSpaceToggle);
    OPERATION(OnDisableSpaceInvadersValueChanged);
}

void PadSettingsMenuSynced::LoadSavedValues() {
    PadSettingsMenu::LoadSavedValues();
    // Raises no change event, so showing the saved value does not write it back.
    if (m_personalSpaceToggle) m_personalSpaceToggle->SetIsOnWithoutNotify(Settings().DisableSpaceInvaders());
}

void PadSettingsMenuSynced::OnDisableSpaceInvadersValueChanged(bool value) {
    Settings().SetDisableSpaceInvaders(value);
}

}  // namespace orvex
