#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
class ParticleSystem;
}  // namespace engine

namespace orvex {

/// The objects, particles and animations that show one tier of the wave-master mode. It starts hidden.
class TierVisual : public Component {
    DECLARE_TYPE(TierVisual, Component);

public:
    /// Only a change to active plays the particles; any other call stops them.
    void SetActiveState(bool isActive);

    void PlayParticles();
    void StopParticles();
    void SetActivationObjects(bool isActive);
    void PlayAnimations() { SetPlayAnimation(true); }
    void StopAnimations() { SetPlayAnimation(false); }
    /// Restarts them, or pauses them.
    void SetPlayAnimation(bool play);

    bool IsActive = false;

private:
    void OnCreate() override { SetActiveState(false); }

    std::vector<Ref<ParticleSystem>> m_particleSystems;
    std::vector<Ref<AuthoredTween>> m_animations;
    std::vector<Ref<Object>> m_activationObjects;
};

/// Shows the current tier of the `WaveManagerWaveMaster` on its object, from the first change of tier on.
class WaveMasterTierVisual : public Component {
    DECLARE_TYPE(WaveMasterTierVisual, Component);

private:
    void OnCreate() override;
    void OnTierChanged(int previous, int current);

    EventList<> m_onTierIncreased;
    EventList<> m_onTierDecreased;
    std::vector<Ref<TierVisual>> m_tierEffects;  ///< By tier.
};

}  // namespace orvex
