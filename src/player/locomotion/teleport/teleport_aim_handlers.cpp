#include "player/locomotion/teleport/teleport_aim_handlers.h"

#include "player/locomotion/teleport/teleport_input_handlers.h"

namespace orvex {
namespace {

/// Gravity is given per second, and the arc is stepped as if at this rate.
constexpr float kStepsPerSecond = 90;

}  // namespace

DESCRIBE_TYPE(TeleportAimHandler) {}

void TeleportAimHandler::GetPoints(std::vector<Vec3>& points) const {
    PathAlong(LocomotionTeleport->InputHandler->GetAimData(), points);
}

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

void TeleportAimHandlerParabolic::PathAlong(Ray aim, std::vector<Vec3>& points) const {
    Vec3 point = aim.origin;
    Vec3 velocity = LimitPitch(aim.direction) * m_aimVelocity;
    do {
        points.push_back(point);
        velocity.y += m_gravity * m_aimStep / kStepsPerSecond;
        point += velocity * m_aimStep;
    } while (point.y - aim.origin.y > m_minimumElevation && Distance(point, aim.origin) <= m_range);
}

float TeleportAimHandlerParabolic::HeightAt(Vec3 origin, Vec3 direction, float distance) const {
    std::vector<Vec3> points;
    PathAlong({origin, direction}, points);
    const auto level = [&](Vec3 point) { return Length(Vec3(point.x - origin.x, 0, point.z - origin.z)); };
    for (size_t i = 1; i < points.size(); ++i) {
        const float before = level(points[i - 1]);
        const float after = level(points[i]);
        if (after >= distance && after > before) {
            return Lerp(points[i - 1].y, points[i].y, (distance - before) / (after - before)) - origin.y;
        }
    }
    // Cut short above that height it would have passed over; below, or going nowhere, under.
    return points.back().y > origin.y ? kInfinity : -kInfinity;
}

Vec3 TeleportAimHandlerParabolic::DirectionThrough(Vec3 origin, Vec3 point) const {
    const Vec3 offset = point - origin;
    const Vec3 level = Normalized(Vec3(offset.x, 0, offset.z));
    const float distance = Length(Vec3(offset.x, 0, offset.z));
    if (distance < 1e-4F) return Normalized(offset);
    const auto along = [&](float pitch) { return level * std::cos(pitch) + kUp * std::sin(pitch); };
    // Below the steepest pitch allowed, the higher the path starts the higher it passes at any distance within its
    // range, whether it still rises there or already falls: a point that it meets rising, such as the eave of a roof
    // seen from below, is met, not passed under at the top of a path that only grazes its height further out.
    float low = Radians(-89.0F);
    float high = SteepestPitch();
    for (int i = 0; i < 32; ++i) {
        const float pitch = (low + high) / 2;
        (HeightAt(origin, along(pitch), distance) < offset.y ? low : high) = pitch;
    }
    return along((low + high) / 2);
}

bool TeleportAimHandlerParabolic::Reaches(Vec3 origin, Vec3 point) const {
    const Vec3 offset = point - origin;
    const Vec3 level(offset.x, 0, offset.z);
    if (Length(level) < 1e-4F) return true;
    const float pitch = SteepestPitch();
    return HeightAt(origin, Normalized(level) * std::cos(pitch) + kUp * std::sin(pitch), Length(level)) >= offset.y;
}

float TeleportAimHandlerParabolic::SteepestPitch() const {
    return std::min(Radians(m_maximumPitchAngle), Radians(45.0F));
}

Vec3 TeleportAimHandlerParabolic::LimitPitch(Vec3 direction) const {
    const Vec3 level(direction.x, 0, direction.z);
    const float limit = Radians(m_maximumPitchAngle);
    if (std::atan2(direction.y, Length(level)) <= limit) return direction;
    return Normalized(level + kUp * Length(level) * std::tan(limit));
}

}  // namespace orvex
