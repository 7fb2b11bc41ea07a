/*
 * Keeps one avatar with its own camera across scenes, and moves that camera between set positions
 * for the areas being customized. Setup waits for the customization manager, whichever of the two
 * starts first. The camera begins switched off and can be switched off again after a delay, which
 * OnFrame counts down in unscaled time.
 */
#include "progression/avatar/dummy_avatar_handler.h"

#include <algorithm>

#include "engine/animation/tween/tweens.h"
#include "engine/render/components/camera.h"
#include "progression/avatar/customization_manager.h"
#include "progression/avatar/player_avatar.h"

namespace orvex {

DESCRIBE_TYPE(DummyAvatarHandler::CameraPositions) {
    FIELD(m_area);
    FIELD(m_camerasPositionTransform).Required();
    FIELD(m_ease);
}

DESCRIBE_TYPE(DummyAvatarHandler) {
    FIELD(m_transitionDuration);
    FIELD(m_avatar).Required();
    FIELD(m_camera).Required();
    FIELD(m_cameraPositions);
}

void DummyAvatarHandler::OnCreate() {
    // The first handler persists, so one that comes with a later scene removes itself before it
    // touches anything shared.
    if (Instance) return Destroy(*this);
    Owner().Persist();
    Instance = this;
    if (CustomizationManager::IsReady()) {
        Initialize();
    } else {
        CustomizationManager::OnInitializationComplete->Subscribe(this, &DummyAvatarHandler::Initialize);
    }
    SetCameraActive(false);
}

void DummyAvatarHandler::Initialize() {
    CustomizationManager::OnInitializationComplete->UnsubscribeAll(this);
    // The camera is not moved here: the first entry is taken as its current place, so a transition
    // there does nothing. The list needs at least one entry.
    m_currentCameraTransformPosition = m_cameraPositions.at(0).m_camerasPositionTransform;
    m_avatar->DisableDitherOnAvatar();
}

void DummyAvatarHandler::SetCameraActive(bool isActive) { m_camera->SetEnabled(isActive); }

void DummyAvatarHandler::DisableCameraAfterDelay(float delay) {
    // Calling this again during the wait restarts it with the new delay.
    m_camDisableDelay = delay;
    m_waitingToDisableCamera = true;
}

void DummyAvatarHandler::OnFrame() {
    if (!m_waitingToDisableCamera) return;
    m_camDisableDelay -= Time::UnscaledDelta();
    if (m_camDisableDelay > 0) return;
    SetCameraActive(false);
    m_waitingToDisableCamera = false;
}

void DummyAvatarHandler::TransitionCameraToNewPosition(int area) {
    const auto entry =
        std::ranges::find(m_cameraPositions, static_cast<CustomizationArea>(area), &CameraPositions::m_area);
    // An area without a position, or one whose position is already the target, leaves a running
    // move undisturbed.
    if (entry == m_cameraPositions.end() || entry->m_camerasPositionTransform == m_currentCameraTransformPosition)
        return;

    m_currentCameraTransformPosition = entry->m_camerasPositionTransform;
    // The previous move must end first, or two tweens would pull at the same camera.
    Tweens::Kill(m_camera->Owner());
    Tweens::Move(*this, m_camera->Owner(), m_currentCameraTransformPosition->Position(), m_transitionDuration)
        .SetEase(entry->m_ease);
}

}  // namespace orvex
