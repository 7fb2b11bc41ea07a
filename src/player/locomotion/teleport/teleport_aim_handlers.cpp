#include "player/locomotion/teleport/teleport_aim_handlers.h"

#include "player/locomotion/teleport/teleport_input_handlers.h"

namespace orvex {
namespace {

/// Gravity is given per second, and the arc is stepped as if at this rate.
constexpr float kStepsPerSecond = 90;

}  // namespace

DESCRIBE_TYPE(TeleportAimHandler) {}

void TeleportAimHandler::RemoveEventHandlers() {
    if (LocomotionTeleport->AimHandler == this) LocomotionTeleport->AimHandler = nullptr;
}

DESCRIBE_TYPE(TeleportAimHandlerParabolic) {
    FIELD(m_range);
    FIELD(m_minimumElevation);
    FIELD(m_gravity);
    FIELD(m_aimVelocity);
    FIELD(m_aimStep);
    FIELD(m_maximumPitchAngle);
}

void TeleportAimHandlerParabolic::Check(Faults& faults) const {
    if (m_aimStep <= 0 || m_gravity >= 0) faults.emplace_back("the arc needs a positive step and downward gravity");
}

void TeleportAimHandlerParabolic::GetPoints(std::vector<Vec3>& points) const {
    const Ray aim = LocomotionTeleport->InputHandler->GetAimData();
    Vec3 point = aim.origin;
    Vec3 velocity = LimitPitch(aim.direction) * m_aimVelocity;
    do {
        points.push_back(point);
        velocity.y += m_gravity * m_aimStep / kStepsPerSecond;
        point += velocity * m_aimStep;
    } while (point.y - aim.origin.y > m_minimumElevation && Distance(point, aim.origin) <= m_range);
}

Vec3 TeleportAimHandlerParabolic::LimitPitch(Vec3 direction) const {
    const Vec3 level(direction.x, 0, direction.z);
    const float limit = Radians(m_maximumPitchAngle);
    if (std::atan2(direction.y, Length(level)) <= limit) return direction;
    return Normalized(level + kUp * Length(level) * std::tan(limit));
}

}  // namespace orvex
