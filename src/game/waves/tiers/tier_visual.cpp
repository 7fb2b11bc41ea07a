/*
 * Switches the look of the wave-master mode from one tier to another. The manager's event reaches
 * a listener on the same object, which tells each tier's visual whether it is the current one.
 * Each visual compares that with its stored flag to decide whether its effects start.
 */
#include "game/waves/tiers/tier_visual.h"

#include "engine/animation/tween/authored_tween.h"
#include "engine/particles/particle_system.h"
#include "game/waves/tiers/wave_manager_wave_master.h"

namespace orvex {

DESCRIBE_TYPE(TierVisual) {
    FIELD(m_particleSystems);
    FIELD(m_animations);
    FIELD(m_activationObjects);
    OPERATION(SetActiveState);
    OPERATION(PlayParticles);
    OPERATION(StopParticles);
    OPERATION(SetActivationObjects);
    OPERATION(PlayAnimations);
    OPERATION(StopAnimations);
    OPERATION(SetPlayAnimation);
}

void TierVisual::SetActiveState(bool isActive) {
    SetActivationObjects(isActive);
    // The flag still holds the state from before this call, which is why it is written last.
    // Written earlier, it would equal `isActive` and nothing would play from here.
    if (isActive && !IsActive) {
        PlayParticles();
        PlayAnimations();
    } else {
        StopParticles();
    }
    IsActive = isActive;
}

void TierVisual::PlayParticles() {
    for (const Ref<ParticleSystem>& particles : m_particleSystems) particles->Play();
}

void TierVisual::StopParticles() {
    for (const Ref<ParticleSystem>& particles : m_particleSystems) particles->Stop();
}

void TierVisual::SetActivationObjects(bool isActive) {
    for (const Ref<Object>& object : m_activationObjects) object->SetActive(isActive);
}

void TierVisual::SetPlayAnimation(bool play) {
    for (const Ref<AuthoredTween>& animation : m_animations) play ? animation->Restart() : animation->Pause();
}

DESCRIBE_TYPE(WaveMasterTierVisual) {
    FIELD(m_onTierIncreased);
    FIELD(m_onTierDecreased);
    FIELD(m_tierEffects);
}

void WaveMasterTierVisual::OnCreate() {
    if (const Ref<WaveManagerWaveMaster> manager = GetComponent<WaveManagerWaveMaster>()) {
        manager->OnTierChanged.Subscribe(this, &WaveMasterTierVisual::OnTierChanged);
    }
}

void WaveMasterTierVisual::OnTierChanged(int previous, int current) {
    (previous < current ? m_onTierIncreased : m_onTierDecreased).Raise();
    // Going from tier 1 to 2 with four entries passes false, false, true, false. A tier past the
    // end of the list hides them all.
    for (int i = 0; i < std::ssize(m_tierEffects); ++i) m_tierEffects[i]->SetActiveState(i == current);
}

}  // namespace orvex
