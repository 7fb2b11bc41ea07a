#include "player/locomotion/teleport/teleport_target_handler.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/teleport/teleport_aim_handlers.h"
#include "player/locomotion/teleport/teleportation_node.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(TeleportationNode) { FIELD(m_detectionRadius); }

DESCRIBE_TYPE(TeleportTargetHandlerPhysical) {}

DESCRIBE_TYPE(TeleportTargetHandler) {
    FIELD(m_aimCollisionLayerMask);
    FIELD(m_gravity);
    FIELD(m_arcResolution);
    FIELD(m_onLimitReachedDownwardRaycastLength);
    FIELD(m_capsuleCheckAboveGround);
}

void TeleportTargetHandler::AddEventHandlers() {
    LocomotionTeleport->TargetHandler = this;
    LocomotionTeleport->EnterStateAim.Subscribe(this, &Self::StartAim);
}

void TeleportTargetHandler::RemoveEventHandlers() {
    if (LocomotionTeleport->TargetHandler == this) LocomotionTeleport->TargetHandler = nullptr;
    LocomotionTeleport->EnterStateAim.Unsubscribe(this, &Self::StartAim);
}

bool TeleportTargetHandler::ConsiderTeleport(Vec3 start, Vec3& end) {
    if (!LocomotionTeleport->AimCollisionTest(start, end, m_aimCollisionLayerMask, m_aimData.m_targetHitInfo))
        return false;
    end = m_aimData.m_targetHitInfo.point;
    return true;
}

bool TeleportTargetHandler::IsValidDestination(Vec3 destination) {
    const CapsuleCollider& body = *LocomotionTeleport->LocomotionController->Collider;
    const float radius = body.Radius() - ErrorMargin;
    const Vec3 lower = destination + kUp * (m_capsuleCheckAboveGround + body.Radius());
    const Vec3 upper = lower + kUp * (body.Height() - 2 * radius - ErrorMargin - m_capsuleCheckAboveGround);
    return !Physics::CheckCapsule(lower, upper, radius, {m_aimCollisionLayerMask, TriggerPolicy::Ignore});
}

Routine TeleportTargetHandler::TargetAimRoutine() {
    while (LocomotionTeleport && LocomotionTeleport->CurrentState == orvex::LocomotionTeleport::States::Aim) {
        ResetAimData();
        m_alternativeValidDestination.reset();
        m_performanceCostTooHigh = false;
        m_amountOfHeavyCalculation = 0;

        const Vec3 head = Rig().HeadPosition();
        WalkArc(head);
        if (!m_aimData.m_targetValid) ProbeDownwards();
        if (!m_aimData.m_targetValid) StayInPlace(head);
        LocomotionTeleport->OnUpdateAimData(m_aimData);
        co_await NextFrame();
    }
}

void TeleportTargetHandler::WalkArc(Vec3 head) {
    m_aimPoints.clear();
    LocomotionTeleport->AimHandler->GetPoints(m_aimPoints);
    // From the head, so that a hand pushed through a wall does not aim beyond it.
    Vec3 start = head;
    for (const Vec3& point : m_aimPoints) {
        m_endPosition = point;
        m_aimData.m_targetValid = ConsiderTeleport(start, m_endPosition);
        m_aimData.Points.push_back(m_endPosition);
        if (AssignDestinationIfValidTarget()) return;
        start = point;
    }
}

void TeleportTargetHandler::ProbeDownwards() {
    std::vector<Vec3>& points = m_aimData.Points;
    for (; points.size() > 2; points.pop_back()) {
        const Vec3 above = points[points.size() - 2];
        m_endPosition = above + kDown * m_onLimitReachedDownwardRaycastLength;
        m_aimData.m_targetValid = ConsiderTeleport(above, m_endPosition);
        if (m_performanceCostTooHigh) return UseAlternativeDestination();
        if (!AssignDestinationIfValidTarget() || !m_aimData.m_targetValid) continue;

        m_aimData.m_dropDownOnLastPoint = !m_aimData.m_isCustomParabola;
        if (m_aimData.m_dropDownOnLastPoint) points.push_back(m_endPosition);
        return;
    }
}

void TeleportTargetHandler::UseAlternativeDestination() {
    m_aimData.m_targetValid = m_alternativeValidDestination.has_value();
    if (!m_aimData.m_targetValid) return m_aimData.Points.resize(1);
    m_aimData.m_destination = m_endPosition = *m_alternativeValidDestination;
    CreateNewTeleportationArc();
}

void TeleportTargetHandler::StayInPlace(Vec3 head) {
    m_aimData.m_destination = {head.x, Rig().Owner().Position().y, head.z};
    m_aimData.m_targetValid = true;
    m_aimData.Points.push_back({head.x, m_aimData.Points.front().y, head.z});
    m_aimData.Points.push_back(m_aimData.m_destination);
}

bool TeleportTargetHandler::AssignDestinationIfValidTarget() {
    if (!m_aimData.m_targetValid) return false;
    if (FindTeleportationNode()) {
        CreateNewTeleportationArc();
    } else {
        m_aimData.m_targetValid = IsValidDestination(m_endPosition);
    }
    m_aimData.m_destination = m_endPosition;
    return true;
}

bool TeleportTargetHandler::FindTeleportationNode() {
    const auto distanceSqr = [this](const Ref<TeleportationNode>& node) {
        return DistanceSquared(node->Owner().Position(), m_endPosition);
    };
    const auto& nodes = TeleportationNode::TeleportationNodes();
    const auto nearest = std::ranges::min_element(nodes, {}, distanceSqr);
    if (nearest == nodes.end() || (*nearest)->DetectionRadiusSqr() < distanceSqr(*nearest)) return false;
    m_endPosition = (*nearest)->Owner().Position();
    return true;
}

void TeleportTargetHandler::CreateNewTeleportationArc() {
    const Vec3 origin = m_aimPoints.front();
    const Vec3 offset = m_endPosition - origin;
    float peak = std::max(offset.y, 0.0F);
    for (const Vec3& point : m_aimData.Points) peak = std::max(peak, point.y - origin.y);

    const float flightTime =
        std::max(std::sqrt(-2 * peak / m_gravity) + std::sqrt(2 * (offset.y - peak) / m_gravity), kTinyLength);
    const Vec3 velocity(offset.x / flightTime, std::sqrt(-2 * m_gravity * peak), offset.z / flightTime);
    m_aimData.Points.clear();
    for (int i = 0; i < m_arcResolution; ++i) {
        const float time = flightTime * static_cast<float>(i) / static_cast<float>(m_arcResolution);
        m_aimData.Points.push_back(origin + velocity * time + kUp * (m_gravity * time * time / 2));
    }
    m_aimData.m_isCustomParabola = true;
}

}  // namespace orvex
