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

float TeleportTargetHandler::StepBeforeFace() const {
    return LocomotionTeleport->LocomotionController->Collider->Radius() + StepBeforeObstacle;
}

Routine TeleportTargetHandler::TargetAimRoutine() {
    while (LocomotionTeleport && LocomotionTeleport->CurrentState == orvex::LocomotionTeleport::States::Aim) {
        ResetAimData();
        m_alternativeValidDestination.reset();
        m_performanceCostTooHigh = false;
        m_amountOfHeavyCalculation = 0;

        const Vec3 head = Rig().HeadPosition();
        WalkArc(head);
        if (!m_aimData.m_targetValid) {
            ProbeDownwards();
            // A face lower than where the body's room begins is a step, which the body stands over.
            const float step = m_capsuleCheckAboveGround + ErrorMargin;
            if (m_openFace && m_openFace->y - m_aimData.m_destination.y <= step) m_openFace.reset();
            if (m_aimData.m_targetValid && m_aimData.m_dropDownOnLastPoint && (m_obstacle || m_openFace))
                StepBackFromObstacle(head);
        }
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
    m_obstacle.reset();
    m_openFace.reset();
    for (const Vec3& point : m_aimPoints) {
        m_endPosition = point;
        m_aimData.m_targetValid = ConsiderTeleport(start, m_endPosition);
        m_aimData.Points.push_back(m_endPosition);
        if (AssignDestinationIfValidTarget()) {
            // A face of a wall or a board, or the floor at its foot; not a spot merely off the walkable ground. A
            // face with room for a body over it, such as a sign's or the front of a board's roof, counts unless it is
            // a step where the aim comes down.
            if (!m_aimData.m_targetValid && !HasRoom(m_endPosition)) {
                m_obstacle = m_endPosition;
            } else if (!m_aimData.m_targetValid && m_aimData.m_targetHitInfo.normal.y < MaxFaceNormalUp) {
                m_openFace = m_endPosition;
                m_openFaceNormal = m_aimData.m_targetHitInfo.normal;
            }
            return;
        }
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

void TeleportTargetHandler::StepBackFromObstacle(Vec3 head) {
    const Vec3 landing = m_aimData.m_destination;
    const Vec3 obstacle = m_obstacle.value_or(m_openFace.value_or(landing));
    const Vec3 forward = ProjectOnPlane(obstacle - head, kUp);
    if (Length(forward) < kTinyLength) return;
    const Vec3 ahead = Normalized(forward);

    // The body's room test, swept level from the landing: first towards what stopped the arc, then back.
    const CapsuleCollider& body = *LocomotionTeleport->LocomotionController->Collider;
    const float radius = body.Radius() - ErrorMargin;
    const Vec3 lower = landing + kUp * (m_capsuleCheckAboveGround + body.Radius());
    const Vec3 upper = lower + kUp * (body.Height() - 2 * radius - ErrorMargin - m_capsuleCheckAboveGround);
    const QueryFilter filter(m_aimCollisionLayerMask, TriggerPolicy::Ignore);
    // How far ahead the nearest face stands: one that the body would meet, or the one that the arc met; and how
    // squarely the way there meets it.
    const std::optional<RaycastHit> before =
        Physics::CapsuleCast(lower, upper, radius, ahead, StepBeforeFace() / MinFacing, filter);
    std::optional<float> face;
    Vec3 normal = -ahead;
    if (before) {
        face = before->distance + radius;
        normal = before->normal;
    }
    if (m_openFace) {
        const float open = std::max(Dot(*m_openFace - landing, ahead), 0.0F);
        if (!face || open < *face) {
            face = open;
            normal = m_openFaceNormal;
        }
    }
    // A face met at a slant stands nearer to the landing than it is along the way there: the step back, still taken
    // along the way there, leaves the body a step before the face itself, so that a board met aslant is read whole.
    const Vec3 level = ProjectOnPlane(normal, kUp);
    const float facing = Length(level) < kTinyLength ? 1.0F : std::max(-Dot(Normalized(level), ahead), MinFacing);
    const float wanted = StepBeforeFace() / facing;
    if (!face || *face >= wanted) return;
    // Never back past where the player stands, nor through what lies behind.
    float back = std::min(wanted - *face, std::max(Dot(landing - head, ahead), 0.0F));
    if (const std::optional<RaycastHit> behind = Physics::CapsuleCast(lower, upper, radius, -ahead, back, filter))
        back = std::max(behind->distance - ErrorMargin, 0.0F);

    // Stepping back keeps the player in whatever the landing would have entered, such as a portal.
    LayerMask meets;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (Physics::LayersCollide(body.Owner().Layer(), layer)) meets = meets | LayerMask::Of(layer);
    const auto entered = [&body, meets](Vec3 feet, std::span<Ref<Collider>> buffer) {
        // Well inside, not grazing an edge.
        const Vec3 bottom = feet + kUp * body.Radius();
        const Vec3 top = feet + kUp * (body.Height() - body.Radius());
        std::span<Ref<Collider>> found =
            Physics::OverlapCapsule(bottom, top, body.Radius() - ErrorMargin, buffer, {meets});
        const auto solid =
            std::ranges::remove_if(found, [](const Ref<Collider>& collider) { return !collider->IsTrigger(); });
        found = found.first(found.size() - solid.size());
        std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider.Get(); });
        return found;
    };
    std::array<Ref<Collider>, 16> landingBuffer;
    std::array<Ref<Collider>, 16> spotBuffer;
    const std::span<Ref<Collider>> landingTriggers = entered(landing, landingBuffer);

    for (const float share : {1.0F, 2.0F / 3, 1.0F / 3}) {
        if (back * share < ErrorMargin) return;
        const Vec3 spot = landing - ahead * (back * share);
        const std::optional<RaycastHit> floor =
            Physics::Raycast({spot + kUp * StepBackRise, kDown}, 2 * StepBackRise, filter);
        if (!floor || !std::ranges::equal(entered(floor->point, spotBuffer), landingTriggers)) continue;
        // A spot within a node's reach comes down on the node, as any landing there would.
        m_endPosition = floor->point;
        if (FindTeleportationNode()) {
            CreateNewTeleportationArc();
            m_aimData.m_dropDownOnLastPoint = false;
            m_aimData.m_destination = m_endPosition;
            return;
        }
        if (!IsValidDestination(floor->point)) continue;

        // The arc now ends above the new landing and drops to it.
        std::vector<Vec3>& points = m_aimData.Points;
        points.pop_back();
        const auto beyond = [&](Vec3 point) { return Dot(point - spot, ahead) > 0; };
        Vec3 over = points.back();
        while (points.size() > 1 && beyond(points.back())) {
            over = points.back();
            points.pop_back();
        }
        const Vec3 last = points.back();
        const float past = Dot(over - last, ahead);
        const float height = past > kTinyLength ? Lerp(last.y, over.y, Dot(spot - last, ahead) / past) : last.y;
        points.push_back({spot.x, height, spot.z});
        points.push_back(floor->point);
        m_aimData.m_destination = floor->point;
        return;
    }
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
