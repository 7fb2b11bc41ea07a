#pragma once

#include "core/prelude.h"
#include "engine/physics/collider.h"

namespace orvex {

/// A trigger volume that tells when one collider enters and leaves it.
class ColliderBoundary : public Component {
    DECLARE_TYPE(ColliderBoundary, Component);

public:
    Ref<Collider> ColliderTracked() const { return m_colliderTracked; }

    /// Switches the object off and on, so that a collider that is already inside enters anew.
    void SetColliderTracked(Ref<Collider> collider);

    bool IsInsideBoundary() const { return m_isInsideBoundary; }

    EventList<Collider&> m_onLeftBoundary;
    EventList<Collider&> m_onEnteredBoundary;

private:
    void OnCreate() override { SetColliderTracked(m_colliderTracked); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Ref<Collider> m_colliderTracked;
    bool m_isInsideBoundary = false;
};

}  // namespace orvex
