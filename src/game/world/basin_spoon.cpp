/*
 * Fills and spills a ladle from two readings, its tilt and whether its bowl touches water. OnFrame
 * measures the tilt and, while the water shows, levels it and checks for spilling. OnPhysicsStep
 * tracks the water contact and uses the last measured tilt to decide whether the ladle comes out
 * full.
 */
#include "game/world/basin_spoon.h"

#include "core/types/layers.h"
#include "engine/physics/physics.h"
#include "player/grabbing/grabbable.h"

namespace orvex {

DESCRIBE_TYPE(BasinSpoon) {
    FIELD(m_waterEnterRadius);
    FIELD(m_waterExitRadius);
    FIELD(m_sphereCenter).Required();
    FIELD(m_waterAngleThreshold);
    FIELD(m_waterMeshTransform).Required();
    FIELD(m_onWaterEnter);
    FIELD(m_onWaterExit);
    FIELD(m_onEmptySpoon);
}

void BasinSpoon::OnCreate() {
    if (const Ref<Grabbable> grabbable = GetComponentInParent<Grabbable>())
        grabbable->OnGrab.Subscribe(this, &Self::OnGrabbed);
    m_defaultWaterRotation = m_waterMeshTransform->LocalRotation();
}

void BasinSpoon::OnFrame() {
    // 1 when the bowl faces straight up, 0 when it lies level; the default threshold of 0.7 is a
    // tilt of about 46 degrees.
    m_waterDot = Dot(kUp, Owner().Forward());
    if (!m_waterMeshTransform->IsActive()) return;
    LevelWater();
    if (m_waterDot >= m_waterAngleThreshold) return;
    ContainWater = false;
    m_onEmptySpoon.Raise();
}

void BasinSpoon::LevelWater() {
    Object& water = *m_waterMeshTransform;
    const Vec3 heading = water.Parent()->TransformDirection(m_defaultWaterRotation * kForward);
    water.SetRotation(LookRotation(ProjectOnPlane(heading, kUp)));
}

void BasinSpoon::OnPhysicsStep() {
    if (!m_isGrabbed) return;
    const float radius = m_isUnderWater ? m_waterExitRadius : m_waterEnterRadius;
    const bool isUnderWater = Physics::CheckSphere(m_sphereCenter->Position(), radius, LayerMask::Of(Layers::Water()));
    // Only a change of state gets past here, so each dip raises one enter and one exit event.
    if (std::exchange(m_isUnderWater, isUnderWater) == isUnderWater) return;
    if (isUnderWater) return m_onWaterEnter.Raise();
    if (m_waterDot >= m_waterAngleThreshold) {
        ContainWater = true;
        m_waterMeshTransform->SetActive(true);
    }
    m_onWaterExit.Raise();
}

}  // namespace orvex
