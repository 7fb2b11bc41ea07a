#pragma once

#include "player/locomotion/player_movement_controller.h"

namespace orvex {

/// The development rig's controller: while the cursor is captured, the keys walk and fly and the mouse looks around.
class PlayerMovementControllerFPS : public PlayerMovementController {
    DECLARE_TYPE(PlayerMovementControllerFPS, PlayerMovementController);

public:
    static inline PerRun<bool> MouseRotationEnabled{true};

    void LockCursor(bool locked);
    void Crouch(bool isCrouched);

private:
    void OnFrame() override;
    void OnDestroy() override;
    Vec2 GetPrimaryAxis() override;

    void Fly();
    void Look();

    float m_fpsMovementSpeed = 6;
    float m_lookSpeed = 2;  ///< Degrees for a unit of a mouse axis.
    bool m_enableMouseCapture = true;
    Vec3 m_defaultHeadPosition{0, 1.855F, 0};
    Vec3 m_crouchedHeadPosition{0, 1.155F, 0};

    float m_rotationX = 0;
};

}  // namespace orvex
