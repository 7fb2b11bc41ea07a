#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_physics.h"
#include "gameplay/fruit/fruit_spinner.h"
#include "gameplay/fruit/fruit_types.h"
#include "gameplay/slicing/sliceable_object_base.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace orvex {

class FruitAttachment;
class FruitHalf;
class Grabbable;
class PooledObject;

/// What gets thrown, cut, skewered and scored; a bomb is one too. Get one from `FruitManager::SpawnFruit`, put it in
/// `CustomPhysicsActive`, give its `FruitPhysics` a velocity and an acceleration, and `Launch` it.
///
/// fruit.cpp has its life, fruit_body.cpp its physics and contacts, and fruit_cuts.cpp its cuts.
class Fruit : public Component {
    DECLARE_TYPE(Fruit, Component);

public:
    using PhysicsMode = FruitPhysicsMode;
    using SliceDirection = FruitSliceDirection;
    using FruitSlicedEvent = orvex::FruitSlicedEvent;

    /// The height below which a fruit is removed.
    static constexpr float MaximumYDepth = -100;

    // Each comes before the fruit's own event.
    static inline PerRun<Event<Fruit&>> OnFruitLaunched;
    static inline PerRun<Event<Fruit&>> OnFruitDestroyed;
    static inline PerRun<Event<Fruit&>> OnFruitGrounded;
    static inline PerRun<Event<Fruit&>> OnFruitDeflected;
    static inline PerRun<Event<Fruit&>> OnFruitSelfDestructed;
    static inline PerRun<Event<Fruit&>> OnFruitSkewered;
    /// With the left and the right half, which are null where the cut left none.
    static inline PerRun<Event<Fruit&, FruitHalf*, FruitHalf*, const FruitSlicedEvent&>> OnFruitSliced;

    /// In the frame of the waves; zero for `None` and `Random`.
    static Vec3 GetLocalSliceDirection(SliceDirection sliceDirection);

    /// Leaves the physics mode, the scale multiplier and `SuppressCriticalEffects` as they were.
    virtual void Init(const Ref<FruitConfig>& config, SliceDirection sliceDirection);
    void InitOutline(FruitConfig& config);
    void SetupSliceDirectionRequirements(SliceDirection sliceDirection);
    void ApplyFruitMaterial();
    /// Replaces the one it has. Gives nothing for no template or an empty pool.
    Ref<FruitAttachment> SetupAttachment(const Ref<FruitAttachment>& attachmentTemplate);
    virtual void Launch();
    void InvokeLaunchedEvents();
    /// Its sliceable calls this in every frame.
    void UpdateFruit();

    virtual void Slice(const SliceInfo& sliceInfo);
    virtual void SpawnSliceEffect(Vec3 position, Vec3 velocity, const Plane& slicePlane);
    void SetupFruitHalfPhysics(bool isLeft, FruitHalf& half, const Plane& slicePlane, float sliceSpeed,
                               Vec3 sliceNormal);
    /// Bursts without halves, and without counting as cut.
    void Explode(Vec3 sliceDirection);
    void Skewer(Blade& blade);
    void Deflect();

    /// It cannot be cut in the meantime.
    virtual void KillInSeconds(float seconds);
    /// It leaves the manager now, and unless `immediately` goes back to its pool in the next physics step.
    void SelfDestruct(bool immediately = false);

    virtual void SetPhysicsMode(PhysicsMode mode, bool inheritVelocity, float collisionDelay);
    void SetPaused(bool paused, bool beingRemoved);
    void SetDtMultiplier(float dtMultiplier);
    /// Flashes every fruit that shares its material.
    void SetFruitColor(Color color, float time);

    /// `colliderScale` grows this fruit's collider, not the other's.
    bool IsTouching(const Fruit* otherFruit, float colliderScale) const;
    virtual bool IsGrabbed() const;
    /// How far the top, or the bottom, of its mesh is above its centre.
    float GetMeshExtentsAlongYAxis(bool upper) const;

    const Ref<FruitConfig>& Config() const { return m_fruitConfig; }
    /// Seconds since its launch, pauses aside.
    float Lifetime() const { return m_lifetime; }
    /// Stays with the object through all its lives.
    int PersistentId() const { return m_persistentId; }
    const Ref<orvex::FruitPhysics>& FruitPhysics() const { return m_fruitPhysics; }
    const Ref<orvex::FruitSpinner>& FruitSpinner() const { return m_fruitSpinner; }
    /// Empty in the passive mode.
    const Ref<engine::Rigidbody>& Rigidbody() const { return m_rigidbody; }
    const Ref<engine::MeshRenderer>& MeshRenderer() const { return m_fruitMeshRenderer; }
    const Ref<SphereCollider>& Collider() const { return m_collider; }
    const Ref<FruitAttachment>& Attachment() const { return m_attachment; }
    const Ref<SliceableObjectBase>& SliceableObject() const { return m_sliceableObject; }
    const std::string& SlicedById() const { return m_slicedById; }
    SliceDirection RequiredSliceDirection() const { return m_requiredSliceDirection; }
    bool IsSkewered() const { return m_sliceableObject->IsSkewered; }
    /// It has self-destructed, though it may not be back in its pool yet.
    bool IsGone() const { return m_isGone; }
    virtual bool IsSliced() const { return m_isSliced; }
    virtual void SetIsSliced(bool isSliced) { m_isSliced = isSliced; }
    float ScaleMultiplier() const { return m_scaleMultiplier; }
    void SetScaleMultiplier(float multiplier);
    const Ref<Material>& FruitMaterialOverride() const { return m_fruitMaterialOverride; }
    void SetFruitMaterialOverride(const Ref<Material>& material);
    bool OutlineEnabled() const;
    void SetOutlineEnabled(bool enabled);

    Event<Fruit&> OnThisFruitLaunched;
    Event<Fruit&> OnThisFruitDestroyed;
    Event<Fruit&> OnThisFruitGrounded;
    Event<Fruit&> OnThisFruitDeflected;
    Event<Fruit&> OnThisFruitSelfDestructed;
    Event<Fruit&> OnThisFruitSliced;
    Event<Fruit&> OnThisFruitSkewered;

    int SpawnId = -1;  ///< Its manager's count of spawns, from 1.
    int WaveId = 0;
    bool HasLaunched = false;
    bool IsGrounded = false;
    bool IsSliceable = true;
    bool IsLive = false;  ///< From `Init` until it is back in its pool.
    bool SuppressCriticalEffects = false;
    Ref<Object> SliceTarget;
    std::vector<Ref<FruitTag>> Tags;
    float MaxLifetime = 20;  ///< Seconds.

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<engine::MeshRenderer> m_fruitMeshRenderer;
    Ref<SphereCollider> m_collider;

    Ref<FruitConfig> m_fruitConfig;
    Ref<orvex::FruitSpinner> m_fruitSpinner;
    Ref<SliceableObjectBase> m_sliceableObject;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<PooledObject> m_pooledObject;  ///< Without one it is destroyed instead of recycled.
    Ref<Material> m_nonStandardMaterial;
    Ref<FruitHalf> m_cachedLeftHalf;
    Ref<FruitHalf> m_cachedRightHalf;
    std::string m_slicedById;
    Vec3 m_gravity;  ///< Replaces the world's once it is deflected.
    float m_lifetime = 0;
    float m_collisionDetectionDelay = 0;
    float m_waitKillTimer = 1;
    float m_lastSliceTime = -kInfinity;  ///< On the unscaled clock.
    bool m_waitingToBeKilled = false;
    bool m_pendingRecycle = false;
    bool m_hasBeenDeflected = false;

private:
    static inline PerRun<int> s_persistentId;

    void SetUpGrabbable();
    void OnRecycle();
    void PlaySound(const Ref<ISound>& sound) const;
    void EndFlash();
    void RaiseDestroyed();
    Routine FruitColorRoutine(Color color, float time);
    void SetUpRigidbody(PhysicsMode mode, float collisionDelay);
    bool CountsAsWorld(const Object& other) const;
    void HandleWorldCollision(const Object& other);
    bool AcceptsCut() const;
    float ScoreDirection(const SliceInfo& sliceInfo) const;
    FruitSlicedEvent DescribeCut(const SliceInfo& sliceInfo) const;
    void AnnounceCut(const FruitSlicedEvent& sliced);
    void BreakAttachment(float speed);

    Ref<engine::MeshRenderer> m_fruitOutlineMeshRenderer;  ///< Optional.
    Ref<Object> m_arrowTransform;                          ///< Optional: shows the direction in which to cut.
    bool m_deadWhenGrounded = true;
    float m_environmentHitKillDelay = 5;  ///< Seconds on the ground; below 0 for ever.
    float m_collisionGracePeriod = 0.3F;  ///< Seconds after its launch in which it flies through the world.
    float m_deflectionGravityModifier = 1.563F;

    Ref<orvex::FruitPhysics> m_fruitPhysics;
    Ref<Grabbable> m_grabbable;
    Ref<FruitAttachment> m_attachment;
    Ref<Material> m_fruitMaterialOverride;
    Ref<Material> m_flashedMaterial;  ///< While a flash of its own runs.
    std::string m_slicedByType;
    Vec3 m_rigidbodyVelocityOnPaused;
    Vec3 m_rigidbodyAngularVelocityOnPaused;
    SliceDirection m_requiredSliceDirection = SliceDirection::None;
    PhysicsMode m_physicsMode = PhysicsMode::CustomPhysicsPassive;
    float m_scaleMultiplier = 1;
    int m_persistentId = 0;
    bool m_isSliced = false;
    bool m_isPaused = false;
    bool m_hasAttachment = false;  ///< Stays set when that breaks.
    bool m_isGone = false;
};

}  // namespace orvex
