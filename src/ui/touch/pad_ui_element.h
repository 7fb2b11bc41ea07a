#pragma once

#include <optional>

#include "ui/pad/panels/pad_panel_type.h"
#include "ui/touch/touchable_ui.h"

namespace orvex {

class IPadController;

/// The base of the widgets on the pad. Without a pad they ignore every touch.
class PadWidget : public TouchableUI {
    DECLARE_TYPE(PadWidget, TouchableUI);

protected:
    void OnStart() override;
    /// Looks for it while none is known.
    bool FindPad();
    /// Whether that hand is making a poke that no widget has used yet.
    bool IsPokeReady(const IHand& hand);
    bool PassesPanelCheck() const;

    Ref<IPadController> m_padController;  ///< Found unless set.
    bool m_checkCurrentPanel = false;
    std::optional<PadPanelType> m_thisPanelType;  ///< That of the panel around it unless set.
};

/// A control on the pad that acts as the poking finger goes in.
class PadUIElement : public PadWidget {
    DECLARE_TYPE(PadUIElement, PadWidget);

public:
    void TouchUI(IHand& handTouched, bool forceInteracted) override;
    void StayInUI(IHand& handIn) override;

private:
    bool IsPokedBy(const IHand& hand);

    bool m_ignoreDetectionMask = false;
};

}  // namespace orvex
