/*
 * Runs one authored tween in either direction as visibility changes, and switches an optional mark
 * between two colours.
 */
#include "ui/screens/game/classic_cross.h"

#include "engine/animation/tween/authored_tween.h"
#include "engine/ui/graphics/graphic.h"

namespace orvex {

DESCRIBE_TYPE(ClassicCross) {
    FIELD(m_animation).Required();
    FIELD(m_mark);
    FIELD(m_restingColor);
    OPERATION(SetVisible);
    OPERATION(SetResting);
}

void ClassicCross::OnCreate() {
    if (!m_mark) return;
    // Must be read before `SetResting` paints over it.
    m_playingColor = m_mark->GetColor();
    SetResting(true);
}

void ClassicCross::SetResting(bool resting) {
    if (m_mark) m_mark->SetColor(resting ? m_restingColor : m_playingColor);
}

void ClassicCross::SetVisible(bool visible, bool /*animate*/) {
    // Marks start visible, so a first call with true plays nothing.
    if (std::exchange(m_isVisible, visible) == visible) return;
    if (visible) {
        m_animation->PlayBackwards();
    } else if (const Tween& tween = m_animation->CurrentTween()) {
        // A tween that already exists is run forwards again; without one, `Play` starts it.
        tween.PlayForwards();
    } else {
        m_animation->Play();
    }
}

}  // namespace orvex
