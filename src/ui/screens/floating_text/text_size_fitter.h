#pragma once

#include "core/prelude.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

/// Sizes its rectangle to a text.
class TextSizeFitter : public RectComponent {
    DECLARE_TYPE(TextSizeFitter, RectComponent);

public:
    void Fit();
    /// Fits if that is its own text.
    void TextChanged(TextGraphic& text);

private:
    void OnStart() override { LetTextSizeItself(); }
    void OnEnable() override;
    void OnDisable() override;
    TextGraphic& Text();
    /// Unless it shares this rectangle, whose limits it would overrun.
    void LetTextSizeItself();

    Ref<TextGraphic> m_textComponent;  ///< The one on its own object unless set.
    bool m_autoUpdateSize = false;
    bool m_ignoreX = false;
    bool m_ignoreY = false;
    float m_maxX = 0;  ///< 0 is no limit, here and in the next.
    float m_maxY = 0;
};

}  // namespace orvex
