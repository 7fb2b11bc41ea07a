/*
 * Steps through the sprite list by a timer on unscaled time, so a changed time scale does not
 * affect it.
 */
#include "ui/kit/sprite_swapper.h"

#include "engine/render/assets/sprite.h"
#include "engine/render/components/sprite_renderer.h"

namespace orvex {

DESCRIBE_TYPE(SpriteSwapper::SpriteSettings) {
    FIELD(m_sprite);
    FIELD(m_showDuration);
}

DESCRIBE_TYPE(SpriteSwapper) {
    FIELD(m_initialDelay);
    FIELD(m_spriteSettings).Required();
}

void SpriteSwapper::OnCreate() { m_spriteRenderer = GetComponent<SpriteRenderer>(); }

void SpriteSwapper::OnEnable() {
    Show(0);
    // Only this showing is lengthened, as the next Show sets the delay afresh: a duration of 2
    // with a delay of 1 lasts 3 seconds.
    m_currentDelay += m_initialDelay;
}

void SpriteSwapper::OnFrame() {
    if (m_currentTime < m_currentDelay) {
        m_currentTime += Time::UnscaledDelta();
        return;
    }
    Show(m_currentIndex + 1 < m_spriteSettings.size() ? m_currentIndex + 1 : 0);
    m_currentTime = 0;
}

void SpriteSwapper::Show(size_t index) {
    // An empty list makes at() throw, so there must be at least one entry.
    const SpriteSettings& settings = m_spriteSettings.at(index);
    m_currentIndex = index;
    m_currentDelay = settings.m_showDuration;
    m_spriteRenderer->SetSprite(settings.m_sprite);
}

}  // namespace orvex
