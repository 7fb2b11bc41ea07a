#include "ui/screens/game/classic_cross.h"

#include "engine/animation/tween/authored_tween.h"

namespace orvex {

DESCRIBE_TYPE(ClassicCross) {
    FIELD(m_animation).Required();
    OPERATION(SetVisible);
}

void ClassicCross::SetVisible(bool visible, bool /*animate*/) {
    if (std::exchange(m_isVisible, visible) == visible) return;
    if (visible) {
        m_animation->PlayBackwards();
    } else if (const Tween& tween = m_animation->CurrentTween()) {
        tween.PlayForwards();
    } else {
        m_animation->Play();
    }
}

}  // namespace orvex
