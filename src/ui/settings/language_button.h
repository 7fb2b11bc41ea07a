#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Toggle;
}

namespace orvex {

class PadSettingsMenu;

/// Changes the language, in the middle of a blink.
class LanguageButton : public Component {
    DECLARE_TYPE(LanguageButton, Component);

public:
    const std::string& Language() const { return m_language; }
    bool IsOn() const;
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    /// For its toggle's change.
    void ApplyLanguage(bool isOn);

private:
    void OnStart() override;
    static Routine Blink(Ref<LanguageButton> button);
    void ChangeLanguage();
    void SetPlayerHeld(bool held);

    Ref<PadSettingsMenu> m_padSettingsMenu;  ///< The nearest above it unless set.
    Ref<Toggle> m_toggle;
    std::string m_language;  ///< The name of its folder of texts.
    EventList<> m_onLanguageChanged;
};

}  // namespace orvex
