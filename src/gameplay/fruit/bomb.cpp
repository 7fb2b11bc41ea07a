/*
 * Ties a fuse, its smoke and sound, and a blast to the events of the fruit on the same object. A
 * launch lights the fuse, and grounding or water puts it out. A cut or the player's head leads to
 * `Explode`, which shows the blast, bursts fruit and then raises the bomb event. A hard landing
 * takes a shorter path, with a sound but without that event. The rhythm variant replaces `Explode`
 * and picks its victims by beat.
 */
#include "gameplay/fruit/bomb.h"

#include "audio/providers/audio_manager.h"
#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/events/gameplay_events.h"
#include "core/types/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/manager/game_manager.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/fruit_manager.h"
#include "world/effects/particle_user.h"

namespace orvex {

DESCRIBE_TYPE(Bomb) {
    FIELD(m_fuseSmokePfxUser);
    FIELD(m_fuseSound);
    FIELD(m_explosionSound);
    FIELD(m_explosionTemplate);
    FIELD(m_audioSource);
    FIELD(m_minVelocityEnvironmentExplosion);
    OPERATION(Defuse);
}

void Bomb::OnCreate() {
    GameManager::OnGamePaused->Subscribe(this, &Bomb::SetPaused);
    m_fruit = GetComponent<Fruit>();
    if (!m_fruit) return;
    m_fruit->OnThisFruitLaunched.Subscribe(this, &Bomb::LightFuse);
    m_fruit->OnThisFruitGrounded.Subscribe(this, &Bomb::Defuse);
    m_fruit->OnThisFruitDeflected.Subscribe(this, &Bomb::OnDeflected);
    // `Explode` is virtual, so a cut on a `BombRhythm` runs the override.
    m_fruit->OnThisFruitSliced.Subscribe(this, [this] { Explode(ExplosionReason::Sliced); });
}

// A pooled bomb comes back through here, so what its last use left behind is reset. The pause
// state is read afresh because `SetPaused` ignores an inactive bomb.
void Bomb::OnEnable() {
    m_isPaused = GameManager::CurrentGame && GameManager::CurrentGame->IsPaused();
    m_hasBeenDeflected = false;
}

void Bomb::LightFuse() {
    if (m_fuseSmokePfxUser) m_fuseSmokePfxUser->Play();
    if (m_fuseSound && m_audioSource) m_fusePlaybackContext = m_fuseSound->Play(m_audioSource, Owner().Position());
}

void Bomb::StopFuseSound() {
    // The handle is cleared first, so a second call, say from `OnDisable` after `Defuse`, does
    // nothing, and `SetPaused` leaves the source alone.
    if (const SoundHandle fuse = std::exchange(m_fusePlaybackContext, nullptr)) fuse->StopSources();
}

void Bomb::Defuse() {
    m_fruit->IsSliceable = false;
    m_fruit->SliceableObject()->SetCanBeDeflected(false);
    if (m_fuseSmokePfxUser) m_fuseSmokePfxUser->Stop();
    StopFuseSound();
}

void Bomb::SetPaused(bool isPaused) {
    if (!Owner().IsActive()) return;
    m_isPaused = isPaused;
    if (!m_fusePlaybackContext) return;
    // A playback handle exists only if `LightFuse` had an audio source, so that needs no check
    // here.
    AudioSource& source = *m_audioSource->Source().m_source;
    isPaused ? source.Pause() : source.Resume();
}

void Bomb::OnDeflected() {
    // One event per use, however often the bomb is deflected; `OnEnable` rearms it.
    if (std::exchange(m_hasBeenDeflected, true)) return;
    GameEventBombDeflected event;
    event.m_deflectorType = m_fruit->SliceableObject()->DeflectorType();
    event.Trigger();
}

void Bomb::OnTriggerEnter(Collider& other) {
    const int layer = other.Owner().Layer();
    if (layer == Layers::Water()) Defuse();
    // A bomb that has gone off can linger until the next physics step, and `IsGone` keeps a head
    // that touches it then from setting it off again.
    if (layer == Layers::Head() && !m_isPaused && !m_fruit->IsGone()) Explode(ExplosionReason::HitPlayerFace);
}

void Bomb::OnCollisionEnter(const Collision& collision) {
    if (!m_fruit->IsGrounded || !m_fruit->Rigidbody() || collision.collider->Owner().Layer() != Layers::Environment())
        return;
    // With the default of 5, a landing at 4.9 leaves the bomb lying and one at exactly 5 blows it
    // up.
    if (Length(m_fruit->Rigidbody()->Velocity()) < m_minVelocityEnvironmentExplosion) return;
    if (m_explosionSound) m_explosionSound->Play(AudioManager::Instance(), Owner().Position());
    ShowExplosion();
    m_fruit->SelfDestruct();
}

void Bomb::ShowExplosion() const { ObjectPool::GetObject(m_explosionTemplate, Owner().Position(), Quat()); }

void Bomb::Explode(ExplosionReason explosionReason) {
    ShowExplosion();
    if (FruitManager::Instance) FruitManager::Instance->ExplodeAllFruit(Owner().Position(), false, true, 10, 10);
    TriggerBombExplosionEvent(explosionReason);
}

DESCRIBE_TYPE(BombRhythm) {
    FIELD(m_explosionBeatRange);
    FIELD(m_explosionVelocity);
    FIELD(m_explosionAcceleration);
    FIELD(m_sliceFruit);
}

void BombRhythm::Explode(ExplosionReason explosionReason) {
    ShowExplosion();
    const Ref<SpawnerBeatGrid> own = Owner().Parent() ? Owner().Parent()->GetComponent<SpawnerBeatGrid>() : nullptr;
    if (!own) return;

    // Copied before the loop, as the blast can also reach this bomb.
    const Vec3 centre = Owner().Position();
    // The range is relative to the bomb's own beat: on beat 8 with the default of -2 to 2, the
    // window is 6 to 10.
    const RangedFloat window(own->m_beat + m_explosionBeatRange.m_min, own->m_beat + m_explosionBeatRange.m_max);
    // Walks a copy, so the manager's list may change while fruit burst.
    for (const Ref<SpawnerBeatGrid>& spawner : std::vector(own->RhythmManager->Spawners)) {
        if (!spawner || !window.IsValueInRange(spawner->m_beat)) continue;
        for (const Ref<Fruit>& fruit : spawner->GetComponentsInChildren<Fruit>()) {
            if (fruit) Blast(*fruit, centre);
        }
    }
    TriggerBombExplosionEvent(explosionReason);
}

void BombRhythm::Blast(Fruit& fruit, Vec3 centre) const {
    // `Fruit::Init` does not clear this flag, so it outlasts the blast.
    fruit.SuppressCriticalEffects = true;
    if (m_sliceFruit) {
        SliceByExplosion(fruit, centre, m_explosionVelocity, m_explosionAcceleration);
    } else {
        fruit.Explode(Normalized(fruit.Owner().Position() - centre));
    }
}

}  // namespace orvex
