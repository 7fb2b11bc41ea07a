/*
 * Keeps a target colour and tweens the sprite towards it over a set time.
 */
#include "game/rhythm/streaks/streak_overlay.h"

#include "engine/animation/tween/tweens.h"
#include "engine/render/components/sprite_renderer.h"

namespace orvex {

DESCRIBE_TYPE(StreakOverlay) {
    FIELD(m_overlaySpriteRenderer).Required();
    FIELD(m_colorTransitionTime);
    FIELD(m_overlayColor);
    OPERATION(SetOverlayColor);
}

void StreakOverlay::SetOverlayColor(Color color) {
    m_overlayColor = color;
    // Starting from the colour shown now, not the last target, avoids a jump when a call comes
    // mid-change.
    Tweens::Tint(*this, m_overlaySpriteRenderer->GetColor(), color, m_colorTransitionTime, [this](Color between) {
        m_overlaySpriteRenderer->SetColor(between);
    }).SetEase(Ease::InOutQuad);
}

}  // namespace orvex
