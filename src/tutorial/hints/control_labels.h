#pragma once

#include "core/prelude.h"
#include "engine/localisation/localisation.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class SettingsPlayerDataObject;

/// Lets texts name the controls of the device in use, for as long as it exists: `{GRIP}` becomes the text of the term
/// `HEADSET_GRIP`, or of `MOUSE_GRIP` for someone who plays without a headset.
class ControlNames : public Component, public IParameterSource {
    DECLARE_TYPE(ControlNames, Component, IParameterSource);

public:
    std::optional<std::string> GetParameterValue(std::string_view name) const override;

private:
    void OnCreate() override { Localisation::AddParameterSource(*this); }
};

/// A label that names the hand for an action, which depends on whether the player has flipped the movement hands.
class TutorialControlDisplay : public Component {
    DECLARE_TYPE(TutorialControlDisplay, Component);

public:
    enum class ControlType { Teleport, SnapTurn, Settings };

    void UpdateControlText(const SettingsPlayerDataObject& settings);

private:
    void OnEnable() override;
    void OnDisable() override;

    ControlType m_controlType = ControlType::Teleport;  ///< `Settings` has no hand: its text is left alone.
    Ref<TextGraphic> m_controlText;
    LocalisedString m_left;
    LocalisedString m_right;
};

}  // namespace orvex
