#pragma once

#include "engine/animation/ease.h"
#include "player/rig/wrist_pad.h"
#include "ui/pad/device/i_pad_controller.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Grabbable;
class HandPose;
class PadHologram;
class PadInputDetectionTrigger;
class PadUIController;

/// The tablet that one hand holds and the other pokes. Once let go, it waits and then eases back to the wrist.
///
/// Its screen is a root object of its own, which stays active while the pad is stored, far out of sight.
class PadController : public Component, public IPadController, public IWristPad {
    DECLARE_TYPE(PadController, Component, IPadController, IWristPad);

public:
    enum class ReleaseState { Invalid, Delay, Start, Complete };

    Object& Transform() const override { return Owner(); }
    bool InDetectionTrigger() const override;
    Ref<IHand> InteractionHand() const override { return m_interactionHand; }
    PadInput& Input() const override;
    EventList<>& OnGrabbed() override { return m_onGrabbed; }
    EventList<>& OnReleased() override { return m_onReleaseDelayStarted; }
    Ref<IGrabbable> Grabbable() const override;

    /// Puts it into that hand, whatever its slot would say.
    void Open(IHand& hand);

    /// It is back at its storage pose.
    Event<> OnReleaseComplete;

    Ref<PadUIController> m_padUIController;  ///< Optional.
    Ref<Object> m_padCanvasTransform;
    Ref<orvex::Grabbable> m_padGrabbable;
    Ref<PadHologram> m_hologram;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void OnGrab(IGrabbable& grabbable, IHand& handGrabbed);
    void OnRelease();
    void TakePokingHand();
    void GiveBackPokingHand();
    /// Puts the screen on the holding hand.
    void FollowHoldingHand();
    void WaitOutDelay();
    void MoveHome();

    Ref<PadInputDetectionTrigger> m_inputDetection;
    Ref<Animator> m_padAnimator;         ///< Gets the flag "LeftHand".
    Ref<HandPose> m_pointerHandPose;     ///< Optional.
    Ref<Object> m_padReturnPosition;     ///< Optional.
    float m_releaseToStashDelay = 1;     ///< Seconds.
    float m_releaseToStashDuration = 1;  ///< Seconds.
    Ease m_releaseToStashEase = Ease::Linear;
    EventList<> m_onReleaseStarted;
    EventList<> m_onReleaseCompleted;
    Ref<TextGraphic> m_buildInfoText;  ///< Optional.

    Ref<PadInput> m_padInput;
    Ref<IHand> m_interactionHand;
    Ref<Object> m_currentFollowTransform;
    Vec3 m_releasedPosition;
    Quat m_releasedRotation;
    ReleaseState m_releaseState = ReleaseState::Invalid;
    float m_releaseTimer = 0;
    float m_timeOpen = 0;
};

}  // namespace orvex
