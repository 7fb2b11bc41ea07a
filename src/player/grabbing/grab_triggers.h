#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class PooledObject;

/// A trigger volume in which hands take nothing new. It writes their switch directly, past the rig's lock.
class HandGrabbingDisableVolume : public Component {
    DECLARE_TYPE(HandGrabbingDisableVolume, Component);

public:
    bool IsValid(const Collider& other) const;

private:
    void OnTriggerEnter(Collider& other) override { SetGrabbing(other, false); }
    void OnTriggerExit(Collider& other) override { SetGrabbing(other, true); }
    void SetGrabbing(const Collider& other, bool enabled) const;

    LayerMask m_handMask;
};

/// Tidies up, once, when its object's `Grabbable` is first taken or a game starts.
class OnPullOrGrabbed : public Component {
    DECLARE_TYPE(OnPullOrGrabbed, Component);

public:
    void Check(Faults& faults) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGrabbed();
    void OnGameStart();

    std::vector<Ref<Object>> m_objectsToDestroy;
    Ref<PooledObject> m_objectTemplate;  ///< Optional: an effect, which appears at the next.
    Ref<Object> m_spawnTransform;

    Ref<Grabbable> m_grabbable;
};

}  // namespace orvex
