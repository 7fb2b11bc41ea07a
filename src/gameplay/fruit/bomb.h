#pragma once

#include "audio/sounds/sound_playback_context.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace orvex {

class Fruit;
class ISound;
class ParticleUser;
class SingleAudioSource;

enum class BombExplosionReason { HitPlayerFace, Sliced };

/// Makes the fruit on its object a bomb: a fuse burns from its launch, and a cut or the player's head sets it off.
class Bomb : public Component {
    DECLARE_TYPE(Bomb, Component);

public:
    using ExplosionReason = BombExplosionReason;

    static inline PerRun<Event<Bomb&, BombExplosionReason>> OnBombExploded;

    /// Bursts every live fruit, itself included.
    virtual void Explode(ExplosionReason explosionReason);
    /// Blades pass through it afterwards. The player's head still sets it off.
    void Defuse();
    void TriggerBombExplosionEvent(ExplosionReason explosionReason) { OnBombExploded->Raise(*this, explosionReason); }
    void SetPaused(bool isPaused);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { StopFuseSound(); }
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void ShowExplosion() const;

private:
    void LightFuse();
    void StopFuseSound();
    void OnDeflected();

    Ref<ParticleUser> m_fuseSmokePfxUser;  ///< Optional, as are the sounds.
    Ref<ISound> m_fuseSound;
    Ref<ISound> m_explosionSound;  ///< Only for a hard landing: the explosion's template brings its own.
    Ref<Object> m_explosionTemplate;
    Ref<SingleAudioSource> m_audioSource;
    float m_minVelocityEnvironmentExplosion = 5;  ///< Metres a second.

    Ref<Fruit> m_fruit;
    SoundHandle m_fusePlaybackContext;
    bool m_isPaused = false;
    bool m_hasBeenDeflected = false;
};

/// The bomb of the rhythm game, a child of a beat's spawner. It only reaches the fruit of the beats around its own.
class BombRhythm : public Bomb {
    DECLARE_TYPE(BombRhythm, Bomb);

public:
    void Explode(ExplosionReason explosionReason) override;

private:
    void Blast(Fruit& fruit, Vec3 centre) const;

    RangedFloat m_explosionBeatRange{-2, 2};
    float m_explosionVelocity = 10;
    float m_explosionAcceleration = 10;
    bool m_sliceFruit = false;  ///< Cuts the fruit instead of bursting them.
};

}  // namespace orvex
