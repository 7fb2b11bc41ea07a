#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

/// Turns a character's head to the player while they are near and in view, and otherwise to an object.
class IKLookAt : public Component {
    DECLARE_TYPE(IKLookAt, Component);

public:
    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLookAtPass();
    bool TrackPlayer();
    void BlendWeight(bool isLooking);

    Ref<Animator> m_ikAnimator;
    Ref<Object> m_ikForward;                    ///< Its forward is the way the character faces.
    Ref<Object> m_objectToLookAt;               ///< Optional.
    float m_lookRotationSpeed = 1;              ///< Blends a second.
    Ref<Object> m_headPivotTracker;             ///< Turned to the player every frame.
    Ref<Object> m_headPivotTrackerConstrained;  ///< Follows the tracker.
    float m_yRotationLimitMax = 0;              ///< The limits are cosines of the angle off the character's facing.
    float m_yRotationLimitMin = 0;
    bool m_lookAtPlayerInRange = false;
    float m_playerLookAtRange = 5;  ///< Metres.

    Ref<Object> m_playerTransform;
    Vec3 m_playerPosition;
    float m_lookAtWeight = 0;
    float m_prevLookAtWeight = 0;
    float m_lookAtTimer = 0;
    bool m_lookAtPlayerNow = false;
};

}  // namespace orvex
