/*
 * Fades the bar in through animator triggers, at most once, and plays its particles whenever
 * asked.
 */
#include "game/rhythm/slice_bar.h"

#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(SliceBar) {
    FIELD(m_animator);
    FIELD(m_particleSystems);
    FIELD(m_isSliceHereRequired);
    OPERATION(DoFadeIn);
    OPERATION(PlayParticleSystems);
}

void SliceBar::DoFadeIn() {
    // Without an animator the bar isn't marked as visible, so a later call still works once it has
    // one.
    if (!m_animator || m_isVisible) return;
    m_animator->SetTrigger(AnimatorStringIds::transitionIn);
    if (m_isSliceHereRequired) m_animator->SetTrigger(AnimatorStringIds::doText);
    m_isVisible = true;
}

void SliceBar::PlayParticleSystems() {
    for (const Ref<ParticleSystem>& particles : m_particleSystems) particles->Play();
}

DESCRIBE_TYPE(RhythmPlayHeadUpdater) {}

}  // namespace orvex
