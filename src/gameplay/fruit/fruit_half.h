#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

class FruitManager;
class PooledObject;
class PooledObjectRecycleAfterDelay;

/// Half of a cut fruit. It meets nothing for its first moments, in which the two part and fall open.
class FruitHalf : public Component {
    DECLARE_TYPE(FruitHalf, Component);

public:
    bool IsPhysicsable() const { return m_physicsTimer <= 0; }
    const Ref<engine::Rigidbody>& Rigidbody() const { return m_rigidbody; }
    /// It falls from rest afterwards.
    void SetPaused(bool paused);

    Ref<FruitManager> Manager;  ///< The one that lists it.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override { LeaveManager(); }

    void OnRecycle();
    void RecycleAttachedTo(const Object& parent);
    void LeaveManager();

    float m_physicsDelay = 0.3F;  ///< Seconds.
    /// The way that its cut face looks. Until it meets things it turns that towards the viewer; with zero it does not.
    Vec3 m_fleshNormal;
    float m_openingRate = 6;  ///< The share of the turn left that it makes, a second.

    float m_physicsTimer = 0;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<PooledObjectRecycleAfterDelay> m_recycler;
};

}  // namespace orvex
