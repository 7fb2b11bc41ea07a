#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class NonRepeatingRandomLocalizedString;

/// Shows one tip at a time: a new one whenever it is enabled, the language changes or the player asks.
class UITips : public Component {
    DECLARE_TYPE(UITips, Component);

public:
    void ShowNextTip();
    void OnLocalize() { StartRoutine(ShowTip()); }

private:
    void OnCreate() override;
    void OnEnable() override { StartRoutine(ShowTip()); }
    Routine ShowTip();

    Ref<NonRepeatingRandomLocalizedString> m_strings;
    Ref<TextGraphic> m_tipText;
};

}  // namespace orvex
