#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
class Graphic;
}  // namespace engine

namespace orvex {

/// A mark that a mode shows and hides with an animation: a lost life's cross, or a power fruit's lamp.
class ClassicCross : public Component {
    DECLARE_TYPE(ClassicCross, Component);

public:
    /// Every change is animated, whatever `animate` says.
    void SetVisible(bool visible, bool animate = true);
    bool IsVisible() const { return m_isVisible; }
    /// Between games a shown mark stands for nothing lost, so it takes the resting colour; in play, its own.
    void SetResting(bool resting);

private:
    void OnCreate() override;

    Ref<AuthoredTween> m_animation;  ///< Forwards it hides the mark, and backwards it shows it.
    Ref<Graphic> m_mark;             ///< Optional: what the resting colour tints.
    Color m_restingColor;
    bool m_isVisible = true;
    Color m_playingColor;  ///< The mark's own.
};

}  // namespace orvex
