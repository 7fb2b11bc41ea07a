#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Turns its +Z towards the player's head.
class LookAtPlayer : public Component {
    DECLARE_TYPE(LookAtPlayer, Component);

public:
    bool HasCameraTransform() const { return static_cast<bool>(m_playerCameraTransform); }

private:
    void OnEnable() override { FindCamera(); }
    void OnStart() override { FindCamera(); }
    void OnFrame() override;
    void FindCamera();

    Vec3 m_axisConstraint{-1};  ///< Euler degrees to hold; a negative one is free.

    Ref<Object> m_playerCameraTransform;
};

/// Points one of its axes the way that an axis of another object points.
class FollowRotation : public Component {
    DECLARE_TYPE(FollowRotation, Component);

public:
    enum class FollowDirection { Forward, Backward, Up, Down, Right, Left };

private:
    void OnFrame() override;

    Ref<Object> m_followTarget;
    FollowDirection m_targetDirection = FollowDirection::Forward;
    FollowDirection m_thisDirection = FollowDirection::Forward;  ///< Only its axis counts, not its sign.
    Vec3 m_overrides{-1};  ///< Components of the direction to hold; a negative one is free.
    bool m_useDamping = false;
    float m_dampingTime = 0;

    Vec3 m_dampVelocity{0};
};

}  // namespace orvex
