#pragma once

#include "core/prelude.h"
#include "engine/text/text_label.h"
#include "engine/text/text_panel_label.h"

namespace orvex {

/// A text in the world that can start up ahead of its first showing, and can be frozen after its first build.
class TextLabelCustom : public TextLabel {
    DECLARE_TYPE(TextLabelCustom, TextLabel);

public:
    /// Starts up now, unless it already has. It does not activate the object.
    void CallAwake() { StartUp(); }
    void MarkAllDirty() override;
    /// Even when frozen.
    void ForceAllDirty();

private:
    void StartUp() override;

    bool m_rebuildOnlyOnce = false;
    bool m_rebuiltOnce = false;
};

/// The same on a canvas.
class TextPanelLabelCustom : public TextPanelLabel {
    DECLARE_TYPE(TextPanelLabelCustom, TextPanelLabel);

public:
    void CallAwake() { StartUp(); }
    void MarkAllDirty() override;

private:
    void StartUp() override;

    bool m_rebuildOnlyOnce = false;
    bool m_rebuiltOnce = false;
};

namespace TextLabelCustomExtensions {

/// Starts up all such texts on and below the component's object, inactive ones too.
void CallAwakeOnAllTextCustomChildren(const Component& component);

}  // namespace TextLabelCustomExtensions

}  // namespace orvex
