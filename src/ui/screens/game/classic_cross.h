#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
}

namespace orvex {

/// A mark that a mode shows and hides with an animation: a lost life's cross, or a power fruit's lamp.
class ClassicCross : public Component {
    DECLARE_TYPE(ClassicCross, Component);

public:
    /// Every change is animated, whatever `animate` says.
    void SetVisible(bool visible, bool animate = true);
    bool IsVisible() const { return m_isVisible; }

private:
    Ref<AuthoredTween> m_animation;  ///< Forwards it hides the mark, and backwards it shows it.
    bool m_isVisible = true;
};

}  // namespace orvex
