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

/// Half of a cut fruit. It meets nothing for its first moments, so that the two can part.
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
    void OnFrame() override;
    void OnDestroy() override { LeaveManager(); }

    void OnRecycle();
    void RecycleAttachedTo(const Object& parent);
    void LeaveManager();

    float m_physicsDelay = 0.3F;  ///< Seconds.

    float m_physicsTimer = 0;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<PooledObjectRecycleAfterDelay> m_recycler;
};

}  // namespace orvex
