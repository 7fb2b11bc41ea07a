/*
 * Tracks an object against two parallel planes and colours a renderer by the resulting state. The
 * frame step moves between the states by position alone, while completion comes only from the
 * operation, and only out of Ready.
 */
#include "devtools/testing/test_input_detection.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"

namespace orvex {
namespace {

Color StateColour(TESTInputDetection::DetectionState state) {
    using enum TESTInputDetection::DetectionState;
    switch (state) {
        case Invalid: return {1, 0, 0, 1};
        case Waiting: return {1, 0.92156863F, 0.015686275F, 1};
        case Ready: return {0, 0, 1, 1};
        case Completed: return {0, 1, 0, 1};
    }
    // A stored value outside the four states is shown like Invalid.
    return {1, 0, 0, 1};
}

}  // namespace

DESCRIBE_TYPE(TESTInputDetection) {
    FIELD(m_currentState);
    FIELD(m_detectionPosition).Required();
    FIELD(m_backPosition).Required();
    FIELD(m_inputObject).Required();
    FIELD(m_inputRenderer).Required();
    OPERATION(TryDoInput);
}

void TESTInputDetection::OnStart() { m_inputMat = m_inputRenderer->OwnMaterial(); }

void TESTInputDetection::OnFrame() {
    using enum DetectionState;
    // Both planes share this normal, so the back plane follows the detection position's facing and
    // not its own.
    const Vec3 facing = m_detectionPosition->Forward();
    m_detectionPlane = Plane::FromNormalAndPoint(facing, m_detectionPosition->Position());
    m_backPlane = Plane::FromNormalAndPoint(facing, m_backPosition->Position());

    const Vec3 input = m_inputObject->Position();
    m_frontOfDetectPos = m_detectionPlane.IsInFront(input);
    m_frontOfBackPos = m_backPlane.IsInFront(input);
    // Invalid and Completed hold until the input is in front of the detection plane again, so it
    // cannot become Ready by entering from behind. From Waiting, crossing the detection plane
    // gives Ready, and going on past the back plane gives Invalid.
    if (m_currentState == Waiting || m_currentState == Ready || m_frontOfDetectPos) {
        m_currentState = !m_frontOfBackPos ? Invalid : m_frontOfDetectPos ? Waiting : Ready;
    }
    if (m_inputMat) m_inputMat->SetMainColor(StateColour(m_currentState));
}

void TESTInputDetection::TryDoInput() {
    if (m_currentState == DetectionState::Ready) m_currentState = DetectionState::Completed;
}

}  // namespace orvex
