#pragma once

#include "engine/math/shapes.h"
#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Turns the ray along which the player points into the path that the aim follows.
class TeleportAimHandler : public TeleportSupport {
    DECLARE_TYPE(TeleportAimHandler, TeleportSupport);

public:
    /// Appends the path.
    void GetPoints(std::vector<Vec3>& points) const;
    /// Appends the path that an aim along `aim` would follow.
    virtual void PathAlong(Ray aim, std::vector<Vec3>& points) const = 0;
    /// The way to point from `origin` for the path to come down on `point`, or as near to it as the path reaches.
    virtual Vec3 DirectionThrough(Vec3 origin, Vec3 point) const { return Normalized(point - origin); }
    /// Whether the path from `origin` can reach `point` at all.
    virtual bool Reaches(Vec3 /*origin*/, Vec3 /*point*/) const { return true; }

protected:
    void AddEventHandlers() override { LocomotionTeleport->AimHandler = this; }
    void RemoveEventHandlers() override;
};

/// The path of something thrown.
class TeleportAimHandlerParabolic : public TeleportAimHandler {
    DECLARE_TYPE(TeleportAimHandlerParabolic, TeleportAimHandler);

public:
    void PathAlong(Ray aim, std::vector<Vec3>& points) const override;
    Vec3 DirectionThrough(Vec3 origin, Vec3 point) const override;
    bool Reaches(Vec3 origin, Vec3 point) const override;
    void Check(Faults& faults) const override;

private:
    /// How high above `origin` the path from it along `direction` passes `distance` out, level.
    float HeightAt(Vec3 origin, Vec3 direction, float distance) const;
    Vec3 LimitPitch(Vec3 direction) const;
    float SteepestPitch() const;

    float m_range = 10;
    float m_minimumElevation = -100;  ///< Metres with respect to the start.
    float m_gravity = -9.8F;
    float m_aimVelocity = 1;
    float m_aimStep = 1;
    float m_maximumPitchAngle = 20;
};

}  // namespace orvex
