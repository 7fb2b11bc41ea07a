#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace orvex {

class GrabbableInteraction;
class ISound;
class LocationTriggerEvent;
class UnlockableTemplate;

/// Holds a blade fast until a trophy is won, and then gives it to the hand that pulls. It does not unlock the blade.
class LegendaryBladeStone : public Component {
    DECLARE_TYPE(LegendaryBladeStone, Component);

public:
    void BladePulledOut();
    /// The beacon has done its job.
    void OnAreaEntered();

private:
    enum class Change { Instant, Faded };

    void OnStart() override;

    void OnTrophyUnlocked();
    void SetLocked();
    void SetReadyForPickUp();
    void SetEmpty(Change change);
    Routine FadeOut(Ref<AudioSource> source);

    Ref<GrabbableInteraction> m_grabbableInteraction;
    Ref<UnlockableTemplate> m_legendaryBladeUnlockable;
    Ref<UnlockableTemplate> m_stoneTrophyUnlockable;
    std::vector<Ref<ParticleSystem>> m_particlesUnlockedNotPulled;  ///< The beacon, until the player comes near.
    std::vector<Ref<AudioSource>> m_audioUnlockedNotPulled;
    std::vector<Ref<ParticleSystem>> m_particlesDisableOnUnlock;  ///< Shown while the blade can be pulled.
    Ref<ISound> m_pulledOutSound;
    float m_musicFadeDuration = 1;  ///< Seconds.
    Ref<Object> m_stoneBlade;
    Ref<LocationTriggerEvent> m_locationTrigger;
};

}  // namespace orvex
