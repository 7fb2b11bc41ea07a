#pragma once

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace orvex {

/// Eases a sprite to whatever colour content sets on it.
class StreakOverlay : public Component {
    DECLARE_TYPE(StreakOverlay, Component);

public:
    Color OverlayColor() const { return m_overlayColor; }
    void SetOverlayColor(Color color);

private:
    Ref<SpriteRenderer> m_overlaySpriteRenderer;
    float m_colorTransitionTime = 0.3f;  ///< Seconds.
    Color m_overlayColor;
};

}  // namespace orvex
