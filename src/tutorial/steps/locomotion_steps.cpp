/*
 * Turns the player's movement into step completion in two ways: some steps subscribe to an event
 * and complete when it arrives, others test a condition every frame. Those that test assign
 * IsComplete anew each time, so it falls back to false if the condition stops holding while frames
 * still run. Steps that use the movement or teleport controller fetch it from Player::Instance in
 * StartStep, so the player must exist by then.
 */
#include "tutorial/steps/locomotion_steps.h"

#include <cmath>

#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/rig/player.h"
#include "tutorial/hands.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

constexpr float kFullTurn = 360;

}  // namespace

DESCRIBE_TYPE(TutorialStepInputRotation) {
    FIELD(m_wantedRotation);
    FIELD(m_rotationLeniency);
    FIELD(m_useAbsoluteRotation);
}

void TutorialStepInputRotation::StartStep() {
    m_movement = Player::Instance->m_movementController;
    m_movement->OnSnapTurn.Subscribe(this, &Self::OnSnapTurn);
    TutorialStep::StartStep();
}

void TutorialStepInputRotation::OnDisable() {
    // The controller is set only in StartStep, so it is null if the step is disabled before it
    // starts.
    if (m_movement) m_movement->OnSnapTurn.UnsubscribeAll(this);
}

bool TutorialStepInputRotation::HasTurnedEnough() const {
    // Direction and leniency play no part here: for a wanted 90, a total of -90 is enough.
    if (m_useAbsoluteRotation) return std::abs(m_totalRotation) >= std::abs(m_wantedRotation);

    // The same facing can be reached the other way round.
    float target = m_wantedRotation;
    // With 180 wanted and a total of -175, the target becomes -180, and -175 - 5 <= -180 completes
    // the step.
    if (m_totalRotation < 0 && m_wantedRotation >= 0) target -= kFullTurn;
    if (m_totalRotation > 0 && m_wantedRotation < 0) target += kFullTurn;
    // fmod drops whole turns and keeps the sign, so a total of 540 leaves 180 and -450 leaves -90.
    const float turned = std::fmod(m_totalRotation, kFullTurn);
    // The test is one-sided: turning past the target also counts, until a whole turn is dropped.
    return target >= 0 ? turned + m_rotationLeniency >= target : turned - m_rotationLeniency <= target;
}

DESCRIBE_TYPE(TutorialStepRotation) {
    FIELD(m_transformToMatchForward).Required();
    FIELD(m_rotationAccuracyNeeded);
    FIELD(m_requireSingleSnapTurn);
}

void TutorialStepRotation::StartStep() {
    // Without this requirement m_movement stays null, and OnDisable then has nothing to
    // unsubscribe.
    if (m_requireSingleSnapTurn) {
        m_movement = Player::Instance->m_movementController;
        m_movement->OnSnapTurn.Subscribe(this, &Self::OnSnapTurn);
    }
    m_playerTransform = Player::Instance->Owner();
    TutorialStep::StartStep();
}

void TutorialStepRotation::OnFrame() {
    if (!m_playerTransform) return;
    const float alignment = glm::dot(m_transformToMatchForward->Forward(), m_playerTransform->Forward());
    // The default of 0.8 allows about 37 degrees between the two directions. A detected snap turn
    // is remembered, so it may come before the alignment does.
    IsComplete = alignment >= m_rotationAccuracyNeeded && (!m_requireSingleSnapTurn || m_snapTurnDetected);
}

void TutorialStepRotation::OnDisable() {
    if (m_movement) m_movement->OnSnapTurn.UnsubscribeAll(this);
}

DESCRIBE_TYPE(TutorialStepInputMovement) { FIELD(m_completeOnInputRelease); }

// Used both to subscribe and to unsubscribe, so m_completeOnInputRelease must not change in
// between, or the wrong event would be cleared. The teleport reference must already be set.
Event<>& TutorialStepInputMovement::AwaitedState() const {
    return m_completeOnInputRelease ? m_locomotionTeleport->EnterStatePostTeleport
                                    : m_locomotionTeleport->EnterStateAim;
}

void TutorialStepInputMovement::StartStep() {
    m_locomotionTeleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    AwaitedState().Subscribe(this, &Self::MarkComplete);
    TutorialStep::StartStep();
}

void TutorialStepInputMovement::OnDisable() {
    if (m_locomotionTeleport) AwaitedState().UnsubscribeAll(this);
}

DESCRIBE_TYPE(TutorialStepInputStepBack) {}

void TutorialStepInputStepBack::StartStep() {
    m_movement = Player::Instance->m_movementController;
    m_movement->OnStepBack.Subscribe(this, &Self::MarkComplete);
    TutorialStep::StartStep();
}

void TutorialStepInputStepBack::OnDisable() {
    if (m_movement) m_movement->OnStepBack.UnsubscribeAll(this);
}

DESCRIBE_TYPE(TutorialStepMovement) {
    FIELD(m_locationToReach);
    FIELD(m_locationRadius);
    FIELD(m_trackObjectInsteadOfPlayer);
    FIELD(m_requireObjectToBeHeld);
    FIELD(m_objectToTrack);
}

void TutorialStepMovement::StartStep() {
    // Frames can run before the step starts; until this is set, OnFrame leaves IsComplete alone.
    m_setupComplete = true;
    TutorialStep::StartStep();
}

Ref<Object> TutorialStepMovement::TrackedObject() const {
    if (m_trackObjectInsteadOfPlayer) return m_objectToTrack;
    return Player::Instance ? Player::Instance->m_feet : nullptr;
}

bool TutorialStepMovement::IsTrackedObjectHeld() const {
    // Relies on OnFrame having found the tracked object non-null, which is this same object
    // whenever holding is required.
    return IsHeldByPlayer(m_objectToTrack->GetComponent<Grabbable>());
}

void TutorialStepMovement::OnFrame() {
    const Ref<Object> tracked = TrackedObject();
    if (!m_setupComplete || !m_locationToReach || !tracked) return;
    const Vec3 offset = m_locationToReach->Position() - tracked->Position();
    const bool mustBeHeld = m_trackObjectInsteadOfPlayer && m_requireObjectToBeHeld;
    // Comparing squares avoids a square root. With radius 1, an offset of (0.6, 0, 0.6) gives 0.72
    // and is inside, while exactly 1 is not. Height counts too.
    IsComplete =
        glm::dot(offset, offset) < m_locationRadius * m_locationRadius && (!mustBeHeld || IsTrackedObjectHeld());
}

DESCRIBE_TYPE(TutorialStepAreaEntered) { FIELD(m_areaEntered); }

void TutorialStepAreaEntered::StartStep() {
    TutorialStep::StartStep();
    AreaManager::OnAreaEntered->Subscribe(this, &Self::OnAreaEntered);
}

DESCRIBE_TYPE(TutorialStepTeleport) { FIELD(m_step); }

void TutorialStepTeleport::OnTriggerEnter(Collider& /*other*/) {
    if (!m_step) return;
    // Completion is handed over as the teleport's callback, so touching the trigger does not
    // itself complete the step. The area and the destination both come from the other step.
    Player::Instance->Teleport(m_step->m_areaType,
                               {.onTeleport = {this, &Self::MarkComplete}, .customLocation = m_step->Owner()});
}

}  // namespace orvex
