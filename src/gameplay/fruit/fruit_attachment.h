#pragma once

#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace orvex {

class AutoRotate;
class Fruit;
class ISound;
class ParticleUser;
class PooledObject;
class SingleAudioSource;

/// A pooled prop that rides on a fruit and hums, until a cut or the ground breaks it.
class FruitAttachment : public Component {
    DECLARE_TYPE(FruitAttachment, Component);

public:
    /// Leaves its pieces behind, blown away from `slicePosition`, and goes back to its pool.
    virtual void Break(float sliceSpeed, Vec3 slicePosition);
    /// When it is recycled.
    virtual void Reset();
    virtual void Pause(bool isPaused);
    /// Warns that its fruit expires in that many seconds.
    virtual void SelfDestructIndication(float /*duration*/) {}
    /// When it has just been put on the fruit.
    virtual void SetupLocalTransform(const Fruit& /*fruit*/) {}
    void SelfDestruct();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ScatterPieces(Object& broken, float force, Vec3 centre) const;

    Ref<SingleAudioSource> m_propellerSingleAudioSource;
    Ref<ISound> m_loopingSound;
    Ref<ISound> m_breakSound;  ///< Optional.
    float m_breakForce = 10;   ///< For each metre a second of the cut.
    float m_breakRadius = 1;
    float m_breakUpwardsModifier = 100;
    Ref<Object> m_brokenReplacementTemplate;  ///< Optional. Its children start where the parts of their names were.
    int m_maxPiecesWhenBreaking = 3;
    Ref<ParticleUser> m_breakParticle;  ///< Optional.

    Ref<PooledObject> m_pooledObject;
    Ref<Animator> m_animator;  ///< Optional.
    SoundHandle m_soundPlaybackContext;
};

/// A propeller on top of a fruit. It smokes and runs down before the fruit expires.
class FruitAttachmentPropeller : public FruitAttachment {
    DECLARE_TYPE(FruitAttachmentPropeller, FruitAttachment);

public:
    void Reset() override;
    void SelfDestructIndication(float duration) override;
    void SetupLocalTransform(const Fruit& fruit) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<ParticleSystem> m_puffTrail;
    Ref<Object> m_destructIndicatorParticle;  ///< Optional.
    Ref<AutoRotate> m_autoRotate;
    float m_fallingRotationSpeed = 200;  ///< Degrees a second.
    Ref<TrailRenderer> m_trail;
    float m_fruitPenetrationY = 0.08F;  ///< How far it sinks into the fruit, before the fruit's scale.

    Color m_originalPuffTrailColor;
    Vec3 m_originalRotationSpeed;
};

}  // namespace orvex
