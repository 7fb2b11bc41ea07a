/*
 * Ties the bow to the hands that hold it and to the player's settings. Grabbing it makes the
 * grabbing hand the bow hand and the other the string hand, and enables the bow; `OnFrame` then
 * watches the string hand, starts a pull with `EngageString` and goes on with `Draw` while it
 * lasts. Letting go, or destroying the bow, ends a pull through `Release` and lifts the lock on
 * grabbing. Changes of the settings arrive through a listener, whether the bow is held or not.
 */
#include "gameplay/weapons/bow/bow.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/pools/pooled_object.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "gameplay/weapons/bow/arrow.h"
#include "player/hands/hand_skeleton.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(Bow) {
    FIELD(m_arrowTemplate).Required();
    FIELD(m_arrowLocalPos);
    FIELD(m_bowHandRelaxedPose).Required();
    FIELD(m_bowHandClenchedPose).Required();
    FIELD(m_stringHandRelaxedPose).Required();
    FIELD(m_stringHandClenchedPose).Required();
    FIELD(m_arrowPullVibrateIncrement);
    FIELD(m_nonAutoReleaseVibrateClamp);
    FIELD(m_pullStringVibration);
    FIELD(m_fireArrowVibration);
    FIELD(m_snapStringVibration);
    FIELD(m_releaseStringVibration);
    FIELD(m_grabThreshold);
    FIELD(m_handResetDelay);
    FIELD(m_handResetTime);
    FIELD(m_overPullDistanceReleaseThreshold);
    FIELD(m_stringReleaseAnimTime);
    FIELD(m_minPullTime);
    FIELD(m_minPullStrength);
    FIELD(m_fastMinPullStrength);
    FIELD(m_pullCurve);
    FIELD(m_start).Required();
    FIELD(m_end).Required();
    FIELD(m_socket).Required();
    FIELD(m_stringLeftHandParent).Required();
    FIELD(m_stringRightHandParent).Required();
    FIELD(m_bowHandMotionSmoothing);
    FIELD(m_stringHandMotionSmoothing);
    FIELD(m_shortPullingRangePercentage);
    FIELD(m_mediumPullingRangePercentage);
    FIELD(m_longPullingRangePercentage);
    FIELD(m_stringStretchSound).Required();
    FIELD(m_stringAudioSource).Required();
    FIELD(m_stretchPitchRange);
    FIELD(m_stretchVolumeRange);
    FIELD(m_stringSoundCooldown);
    FIELD(m_stringSoundResetPullThreshold);
    FIELD(m_lineGradient);
    FIELD(m_bowString).Required();
    OPERATION(SetPullingRange);
    OPERATION(SetAutoRelease);
    OPERATION(SetTrajectoryLine);
    OPERATION(TriggerOnArrowFired);
}

void Bow::OnCreate() {
    m_animation = GetComponent<ClipPlayer>();
    m_grabbable = GetComponent<Grabbable>();
    m_grabbable->OnGrab.Subscribe(this, &Bow::OnBowGrabbed);
    // Swapping hands runs the same handler as a grab, which gives both hands their new parts.
    m_grabbable->OnSwappedHand.Subscribe(this, &Bow::OnBowGrabbed);
    m_grabbable->OnRelease.Subscribe(this, &Bow::OnBowReleased);
    m_bowString->OwnMaterial().SetKeyword("_EMISSION", true);
    // Must be measured before the listener is added: that call delivers the settings at once, and
    // `SetPullingRange` both scales this distance and moves `m_end`.
    m_originalDistanceBetweenStartAndEnd = Distance(m_start->Position(), m_end->Position());
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(this,
                                                                                           &Bow::OnSettingsDataChanged);
}

void Bow::OnDestroy() {
    // Comes before the early return, because the lock sits on the player in this bow's name and
    // must go even when nothing is being pulled.
    BlockGrabbing(false);
    if (!m_isPulling) return;
    m_pullValue = 0;
    Release(false, true);
}

void Bow::OnSettingsDataChanged(const SettingsPlayerDataObject& settings) {
    SetPullingRange(settings.BowPullingRange());
    SetAutoRelease(settings.BowAutoRelease());
    SetTrajectoryLine(settings.BowTrajectoryLine());
}

void Bow::SetPullingRange(PullingRange range) {
    // An unchanged range leaves `m_end` alone. The distance is scaled from the original one each
    // time, so changes don't build up: an original 0.6 at a factor of 0.5 puts the end 0.3 behind
    // the start, whatever the range was before.
    if (std::exchange(m_currentPullingRange, range) == range) return;
    switch (range) {
        case PullingRange::Short: m_currentPullingRangePercentage = m_shortPullingRangePercentage; break;
        case PullingRange::Long: m_currentPullingRangePercentage = m_longPullingRangePercentage; break;
        default: m_currentPullingRangePercentage = m_mediumPullingRangePercentage;
    }
    m_currentDistanceBetweenStartAndEnd = m_originalDistanceBetweenStartAndEnd * m_currentPullingRangePercentage;
    m_end->SetLocalPosition(m_start->LocalPosition() + kBack * m_currentDistanceBetweenStartAndEnd);
}

// The switch is shared by all arrows. One already on the string takes it up at its next
// `SetCurrentPullValue`.
void Bow::SetTrajectoryLine(bool on) { *Arrow::EnableTrajectory = on; }

void Bow::OnBowGrabbed(IGrabbable& /*grabbable*/, IHand& hand) {
    SetEnabled(true);
    m_bowHand = hand;
    m_stringHand = hand.OtherHand();
    m_bowController = m_bowHand->Controller();
    m_stringController = m_stringHand->Controller();
    m_bowHand->Skeleton()->SetPoses(m_bowHandRelaxedPose, m_bowHandClenchedPose);
}

// The poses are reset and the pull is released while the hands are still known; only then are they
// cleared.
void Bow::OnBowReleased() {
    SetEnabled(false);
    if (m_bowHand) m_bowHand->Skeleton()->ResetPoses();
    KillBowReset();
    if (m_isPulling) Release(false, true);
    m_bowHand = m_stringHand = nullptr;
    // An arrow still on the string goes back to its pool. It hasn't flown, so it doesn't report
    // itself dead.
    if (const Ref<Arrow> arrow = std::exchange(m_currentArrow, nullptr)) arrow->PooledObject()->Recycle();
    BlockGrabbing(false);
}

void Bow::BlockGrabbing(bool blocked) {
    // The lock is touched only when the state changes, so the call in every frame is cheap and
    // each lock is matched by one release. Without a player the flag is still updated.
    if (std::exchange(m_isBlockingHandsGrabbingAndPulling, blocked) == blocked || !Player::Instance) return;
    Player::Instance->GrabBlock.LockOrRelease(this, blocked);
}

void Bow::OnFrame() {
    const GrabbableState state = m_grabbable->CurrentState();
    if (!m_bowHand || !m_stringHand || state == GrabbableState::Resting || state == GrabbableState::Ungrabbable) return;

    const bool isAtString = Distance(m_stringController->Owner().Position(), m_start->Position()) <= m_grabThreshold;
    BlockGrabbing(isAtString);
    // A pull has to begin with a fresh press near the string. Once begun, it no longer depends on
    // that distance, so the hand can draw back beyond the threshold.
    if (!m_isPulling && isAtString && m_stringController->GetButtonDown(LogicalButton::Interact)) {
        m_isPulling = EngageString();
    }
    if (m_isPulling) Draw();
}

void Bow::PlayStringSound() {
    // The handle allows one stretch sound at a time; further calls do nothing until it is empty
    // again.
    if (!m_stringSound)
        m_stringSound = m_stringStretchSound->Play(m_stringAudioSource, m_stringAudioSource->Owner().Position());
}

void Bow::StopStringSound() {
    // The handle is emptied as the sound is stopped, which lets `PlayStringSound` start a new one.
    // With no sound playing, nothing happens.
    if (const SoundHandle sound = std::exchange(m_stringSound, nullptr)) sound->StopPlayback();
}

}  // namespace orvex
