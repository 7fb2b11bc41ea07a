#pragma once

#include <span>

#include "app/desktop/desktop_gesture.h"
#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace orvex {

/// The list of keys in the window's top left corner. F1 puts it away and brings it back, also at the next start.
class KeyHelp : public Component {
    DECLARE_TYPE(KeyHelp, Component);

public:
    /// Makes one that lasts for the rest of the run.
    static void Show(std::span<const KeyHelpLine> lines);

private:
    void OnFrame() override;
    void Fill();

    Ref<RectTransform> m_board;
    Ref<TextGraphic> m_keys;
    Ref<TextGraphic> m_effects;
    float m_windowHeight = 720;  ///< In the board's units.
    float m_margin = 14;         ///< Between the window's edge and the board, and between that and the text.
    std::vector<KeyHelpLine> m_lines;
    bool m_isDismissed = false;
};

}  // namespace orvex
