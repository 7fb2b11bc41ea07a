/*
 * Keeps a stone in one of three states: locked, ready for the pull, or empty. OnStart picks the
 * state from two unlockables, a trophy unlocked later moves the stone to ready, and a pull that
 * yields a blade moves it to empty. Each state sets the grabbing, the shown blade, the particles
 * and the sound together, so a new effect has to be handled in all three.
 */
#include "gameplay/items/legendary_blade_stone.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/particles/particle_system.h"
#include "player/grabbing/grabbable.h"
#include "player/grabbing/grabbable_interaction.h"
#include "player/hands/i_hand.h"
#include "world/areas/location_trigger_event.h"

namespace orvex {
namespace {

void Show(const std::vector<Ref<ParticleSystem>>& systems, bool shown) {
    for (const Ref<ParticleSystem>& system : systems) system->Owner().SetActive(shown);
}

}  // namespace

DESCRIBE_TYPE(LegendaryBladeStone) {
    FIELD(m_grabbableInteraction).Required();
    FIELD(m_legendaryBladeUnlockable).Required();
    FIELD(m_stoneTrophyUnlockable).Required();
    FIELD(m_particlesUnlockedNotPulled);
    FIELD(m_audioUnlockedNotPulled);
    FIELD(m_particlesDisableOnUnlock);
    FIELD(m_pulledOutSound).Required();
    FIELD(m_musicFadeDuration);
    FIELD(m_stoneBlade).Required();
    FIELD(m_locationTrigger).Required();
    OPERATION(BladePulledOut);
    OPERATION(OnAreaEntered);
}

void LegendaryBladeStone::OnStart() {
    const bool hasTrophy = m_stoneTrophyUnlockable->IsUnlocked();
    if (!hasTrophy) m_stoneTrophyUnlockable->OnUnlock.Subscribe(this, &LegendaryBladeStone::OnTrophyUnlocked);

    if (m_legendaryBladeUnlockable->IsUnlocked()) {
        SetEmpty(Change::Instant);
    } else if (hasTrophy) {
        SetReadyForPickUp();
    } else {
        SetLocked();
    }
}

void LegendaryBladeStone::OnTrophyUnlocked() {
    // The trophy has to be heard only once, and OnStart subscribes only while it is still locked.
    m_stoneTrophyUnlockable->OnUnlock.Unsubscribe(this, &LegendaryBladeStone::OnTrophyUnlocked);
    SetReadyForPickUp();
}

void LegendaryBladeStone::SetLocked() {
    m_grabbableInteraction->SetEnabled(false);
    m_stoneBlade->SetActive(true);
    Show(m_particlesUnlockedNotPulled, false);
    Show(m_particlesDisableOnUnlock, false);
    for (const Ref<AudioSource>& source : m_audioUnlockedNotPulled) source->Stop();
}

void LegendaryBladeStone::SetReadyForPickUp() {
    m_grabbableInteraction->SetEnabled(true);
    m_stoneBlade->SetActive(true);
    Show(m_particlesDisableOnUnlock, true);
    for (const Ref<AudioSource>& source : m_audioUnlockedNotPulled) source->Play();
    // A player who has already opened the trigger needs no beacon.
    if (!m_locationTrigger->IsOpened()) Show(m_particlesUnlockedNotPulled, true);
}

void LegendaryBladeStone::SetEmpty(Change change) {
    // Takes the beacon and its trigger away, just as when the player comes near.
    OnAreaEntered();
    m_grabbableInteraction->SetEnabled(false);
    m_stoneBlade->SetActive(false);
    if (change == Change::Instant) {
        Show(m_particlesDisableOnUnlock, false);
        for (const Ref<AudioSource>& source : m_audioUnlockedNotPulled) source->Stop();
    } else {
        for (const Ref<ParticleSystem>& system : m_particlesDisableOnUnlock) system->Stop();
        for (const Ref<AudioSource>& source : m_audioUnlockedNotPulled) StartRoutine(FadeOut(source));
    }
}

Routine LegendaryBladeStone::FadeOut(Ref<AudioSource> source) {
    const float volume = source->Volume();
    // With a duration of 1 and frames of 0.25 s, the volume falls to 0.75, 0.5, 0.25 and 0 times
    // its first value. A duration of 0 skips the loop, so nothing is divided by it and the sound
    // stops at once.
    for (float time = 0; time < m_musicFadeDuration;) {
        time += Time::Delta();
        source->SetVolume(volume * (1 - Clamp01(time / m_musicFadeDuration)));
        co_await NextFrame();
    }
    source->Stop();
    // Restored only after the stop, so the old level is not heard again now but is there for a
    // later Play.
    source->SetVolume(volume);
}

void LegendaryBladeStone::OnAreaEntered() {
    m_locationTrigger->Owner().SetActive(false);
    Show(m_particlesUnlockedNotPulled, false);
}

void LegendaryBladeStone::BladePulledOut() {
    // Kept in a local because the stone lets go of the hand below, while ForceGrab needs it at the
    // end.
    const Ref<IHand> hand = m_grabbableInteraction->GrabbingHand();
    if (!hand) return Logging::LogError("Grabbing hand is null");

    m_grabbableInteraction->ReleaseHand();
    // Without a blade to hand over, the stone keeps its own for another try.
    const Ref<Object> blade = ObjectPool::GetObject(m_legendaryBladeUnlockable->m_template);
    if (!blade) return;
    SetEmpty(Change::Faded);
    m_pulledOutSound->Play(AudioManager::Instance(), Owner().Position());
    hand->ForceGrab(*blade->GetComponent<Grabbable>());
}

}  // namespace orvex
