/*
 * Supplies texts that depend on the player's controls. ControlNames looks up a term by the kind of
 * device in use, and TutorialControlDisplay picks its left or right text from the settings, again
 * whenever they change while it is enabled.
 */
#include "tutorial/hints/control_labels.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/input/headset.h"
#include "engine/text/text_graphic.h"

namespace orvex {
namespace {

constexpr std::string_view kMouseAndKeyboard = "Desktop";

}  // namespace

DESCRIBE_TYPE(ControlNames) {}

std::optional<std::string> ControlNames::GetParameterValue(std::string_view name) const {
    // The name "Grab" becomes "MOUSE_Grab" on the desktop and "HEADSET_Grab" on any other device.
    const std::string term =
        fmt::format("{}_{}", Headset::Get().Name() == kMouseAndKeyboard ? "MOUSE" : "HEADSET", name);
    if (!Localisation::HasTerm(term)) return std::nullopt;
    return Localisation::Translate(term);
}

DESCRIBE_TYPE(TutorialControlDisplay) {
    FIELD(m_controlType);
    FIELD(m_controlText).Required();
    FIELD(m_left);
    FIELD(m_right);
}

void TutorialControlDisplay::OnEnable() {
    // Adding the listener also calls it, so the text is right from the start.
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(this,
                                                                                           &Self::UpdateControlText);
}

void TutorialControlDisplay::OnDisable() {
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this, &Self::UpdateControlText);
}

void TutorialControlDisplay::UpdateControlText(const SettingsPlayerDataObject& settings) {
    if (m_controlType == ControlType::Settings) return;
    // Teleport is on the left and the other controls on the right; flipping swaps them. Teleport
    // unflipped is true != false, so left; flipped it is true != true, so right.
    const bool left = (m_controlType == ControlType::Teleport) != settings.FlipMovementHands();
    m_controlText->SetText((left ? m_left : m_right).Text());
}

}  // namespace orvex
