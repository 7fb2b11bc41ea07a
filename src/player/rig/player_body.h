#pragma once

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace orvex {

class ISound;
class Player;

/// A capsule that hangs from the player's neck to the floor. When they step over a ledge it drops the rig in a blink.
class PlayerBody : public Component {
    DECLARE_TYPE(PlayerBody, Component);

public:
    void SetPlayer(const Ref<Player>& player) { m_player = player; }
    void SetTrackingEnabled(bool enabled) { m_trackingEnabled = enabled; }
    /// Whether it reaches into a wall of the play area.
    bool IsInsideGameBound() const { return m_isInsideGameBound; }

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    void OnTeleportCompleted();
    void OnTeleported();
    bool IsCarriedByTeleport() const;
    /// Hangs from where the head is now.
    void FollowHead();
    bool CanDropTo(Vec3 floor) const;
    Routine Drop(Vec3 floor);
    void Land(Vec3 floor);
    void UpdateCollider(Vec3 feet, float neck, float height);

    // Lengths are in metres.
    float m_defaultBodyHeight = 1.7F;  ///< From head to feet, assumed after a teleport.
    RangedFloat m_acceptableHeightRange{0.5F, 2.5F};
    float m_neckHeight = 0.11195F;               ///< From the head down to the capsule's top.
    RangedFloat m_dropHeightRange{0.35F, 2.5F};  ///< What counts as a ledge.
    float m_dropBlinkTime = 0.35F;
    float m_minValidHeadHeight = 0.2F;    ///< A lower headset is not being worn.
    float m_gameBoundCapsuleSize = 0.8F;  ///< The share of the radius that is tested against the walls.
    Ref<ISound> m_dropSound;              ///< Optional.

    Ref<Rigidbody> m_rigidbody;
    Ref<CapsuleCollider> m_collider;
    Ref<Player> m_player;
    float m_sphereCastRadius = 0;
    bool m_trackingEnabled = true;
    bool m_isInsideGameBound = false;
};

}  // namespace orvex
