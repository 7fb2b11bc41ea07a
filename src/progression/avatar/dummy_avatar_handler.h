#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace orvex {

class PlayerAvatar;

/// Keeps an avatar, out of the player's sight, before the camera whose picture the pad shows. It lasts for the run.
class DummyAvatarHandler : public Component {
    DECLARE_TYPE(DummyAvatarHandler, Component);

public:
    /// Where the camera stands to show one area.
    struct CameraPositions {
        DECLARE_RECORD(CameraPositions);
        CustomizationArea m_area = CustomizationArea::Outfit;
        Ref<Object> m_camerasPositionTransform;
        Ease m_ease = Ease::Unset;
    };

    static inline PerRun<Ref<DummyAvatarHandler>> Instance;

    /// Does not cancel `DisableCameraAfterDelay`.
    void SetCameraActive(bool isActive);
    /// In unscaled seconds.
    void DisableCameraAfterDelay(float delay);
    /// Takes a `CustomizationArea`'s number.
    void TransitionCameraToNewPosition(int area);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Initialize();

    float m_transitionDuration = 1;  ///< Seconds.
    Ref<PlayerAvatar> m_avatar;
    Ref<Camera> m_camera;
    std::vector<CameraPositions> m_cameraPositions;  ///< The camera must begin at the first.

    Ref<Object> m_currentCameraTransformPosition;
    bool m_waitingToDisableCamera = false;
    float m_camDisableDelay = -1;
};

}  // namespace orvex
