/*
 * Turns the fingertip's position into a poke state that widgets query through CanHandInteract and
 * use up through CompletedInteraction. The detection trigger below separately records whether that
 * fingertip is over the screen.
 */
#include "ui/pad/device/pad_input.h"

#include "player/rig/player.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

DESCRIBE_TYPE(PadInput) {
    FIELD(m_hitPlanePosition).Required();
    FIELD(m_backPlanePosition).Required();
    FIELD(m_updateInputOnUpdate);
}

void PadInput::Enable(IHand& inputHand) {
    m_inputHand = inputHand;
    m_inputEnabled = true;
    // What the finger did before the pad was put away is no poke on the pad taken out now.
    m_inputState = InputStateType::Invalid;
}

void PadInput::OnFrame() {
    if (m_updateInputOnUpdate) UpdateInput();
}

void PadInput::UpdateInput() {
    if (!m_inputEnabled || !m_inputHand || (Player::Instance && Player::Instance->IsTeleporting())) return;
    if (!m_inputHand->UIToucher()) return;  // A hand that cannot poke.

    const Vec3 tip = m_inputHand->UIToucher()->Owner().Position();
    const Vec3 normal = m_hitPlanePosition->Forward();
    const bool inFront = glm::dot(normal, tip - m_hitPlanePosition->Position()) > 0;
    const bool inFrontOfBack = glm::dot(normal, tip - m_backPlanePosition->Position()) > 0;
    const bool isArmed = m_inputState == InputStateType::Waiting || m_inputState == InputStateType::Ready;
    // After a used poke or a pass through the back plane, the finger must come out in front again.
    // With the back plane 3 cm behind the hit plane, a tip 1 cm behind the hit plane is Ready if
    // it came from the front, but after going 5 cm deep and back to 1 cm it stays Invalid.
    if (!isArmed && !inFront) return;

    // A finger that crosses both planes between two updates lands here and never becomes Ready.
    if (!inFrontOfBack) {
        m_inputState = InputStateType::Invalid;
    } else {
        m_inputState = inFront ? InputStateType::Waiting : InputStateType::Ready;
    }
}

bool PadInput::CanHandInteract(const IHand& hand) const {
    return m_inputState == InputStateType::Ready && m_inputHand.Get() == &hand;
}

DESCRIBE_TYPE(PadInputDetectionTrigger) { FIELD(m_padController); }

void PadInputDetectionTrigger::OnStart() {
    if (!m_padController) m_padController = PadUIController::FindPad();
}

void PadInputDetectionTrigger::SetDetected(IHand& hand, bool isDetected) {
    if (!m_padController) m_padController = PadUIController::FindPad();
    // Reports about the other hand are ignored, so the holding hand's finger cannot change the
    // flag.
    if (m_padController && m_padController->InteractionHand().Get() == &hand) IsDetected = isDetected;
}

}  // namespace orvex
