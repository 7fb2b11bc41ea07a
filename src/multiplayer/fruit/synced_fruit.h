#pragma once

#include "gameplay/fruit/fruit.h"

namespace engine::net {
class Hitbox;
class HitboxRoot;
}  // namespace engine::net

namespace orvex {

class NetworkFruit;
class NetworkGrabbable;

/// The view of a `NetworkFruit`: the fruit that players see, cut and take. It dresses itself from the replicated kind,
/// hands every cut to its `NetworkFruit`, and flies by rigid-body physics on the host alone; elsewhere it follows the
/// object's networked transform. It raises none of `Fruit`'s cut events, and triggers no game event.
class SyncedFruit : public Fruit {
    DECLARE_TYPE(SyncedFruit, Fruit);

public:
    /// The host's word: false until the host has accepted a cut, and false while it waits in its pool.
    bool IsSliced() const override;
    void Init(const Ref<FruitConfig>& config, SliceDirection sliceDirection) override;
    /// Plays the launch sound and raises the launched events; the host's body does the flying.
    void Launch() override;
    void Slice(const SliceInfo& sliceInfo) override;
    bool IsGrabbed() const override;
    /// It can still be cut while it waits.
    void KillInSeconds(float seconds) override;
    /// A solid collider on a body without the world's gravity, simulated only on the host and in RigidbodyPhysics;
    /// `inheritVelocity` is not used.
    void SetPhysicsMode(PhysicsMode mode, bool inheritVelocity, float collisionDelay) override;

    /// Shows the fruit cut along the plane through `position` with that normal: the effects, the halves, and no whole
    /// fruit.
    void ShowSlicedVisuals(Vec3 position, Vec3 velocity, Vec3 normal);
    /// Shows the whole fruit again, and sends the halves back to their pool.
    void RevertSlicedVisuals();

    Ref<orvex::NetworkFruit> NetworkFruit() const { return m_networkFruit; }
    /// Optional.
    Ref<orvex::NetworkGrabbable> NetworkGrabbable() const { return m_networkGrabbable; }
    const Ref<engine::net::Hitbox>& HitBox() const { return m_hitBox; }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    bool IsNetworkValid() const;
    bool IsHost() const;
    void SetHitRadius(float radius);

    Ref<engine::net::Hitbox> m_hitBox;  ///< A sphere, for lag-compensated hits.
    Ref<engine::net::HitboxRoot> m_hitBoxRoot;
    Ref<orvex::NetworkFruit> m_networkFruit;
    Ref<orvex::NetworkGrabbable> m_networkGrabbable;
};

}  // namespace orvex
