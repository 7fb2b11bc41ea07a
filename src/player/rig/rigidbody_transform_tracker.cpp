/*
 * Hands the source's pose to the body through its move calls, step by step; while there is no
 * source, the body is left alone.
 */
#include "player/rig/rigidbody_transform_tracker.h"

#include "engine/physics/rigidbody.h"

namespace orvex {

DESCRIBE_TYPE(RigidbodyTransformTracker) { FIELD(m_sourceTransform); }

void RigidbodyTransformTracker::OnCreate() { m_rigidbody = GetComponent<Rigidbody>(); }

void RigidbodyTransformTracker::OnPhysicsStep() {
    if (!m_sourceTransform) return;
    m_rigidbody->MovePosition(m_sourceTransform->Position());
    m_rigidbody->MoveRotation(m_sourceTransform->Rotation());
}

}  // namespace orvex
