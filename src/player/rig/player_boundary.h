#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// A trigger volume that puts the player back, in a blink, when their body leaves it or enters it.
class PlayerBoundary : public Component {
    DECLARE_TYPE(PlayerBoundary, Component);

public:
    enum class BoundaryType { OnExit, OnEnter };

    /// Apart from the component's own switch: while it is off, comings and goings are still tracked.
    bool Enabled() const { return m_enabled; }
    /// Switching it on resets a player who is on the wrong side.
    void SetBoundaryEnabled(bool enabled);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// A collider of the valid layers that is the rig's body.
    bool IsPlayer(const Collider& collider) const;
    void ResetPlayer();
    void MovePlayer();

    BoundaryType m_boundaryType = BoundaryType::OnExit;
    float m_blinkTime = 1;
    Ref<Object> m_resetPosition;
    LayerMask m_validLayers = LayerMask::Of(8);  ///< The body's.
    bool m_enabled = true;

    Ref<Collider> m_playerCollider;
    Ref<Collider> m_previousPlayerCollider;
};

}  // namespace orvex
