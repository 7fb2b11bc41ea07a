#pragma once

#include <cstdint>

#include "engine/reflection/flags.h"

namespace engine {

/// World axes on which a dynamic body is held still.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};
FLAG_OPERATORS(RigidbodyConstraints);

/// In every mode but `Discrete`, a dynamic body is swept against static and kinematic colliders and cannot jump them.
enum class CollisionDetection { Discrete, Continuous, ContinuousSpeculative };

enum class ForceMode {
    Force,           ///< Newtons, for the length of the next step.
    Acceleration,    ///< The same, whatever the mass.
    Impulse,         ///< Newton-seconds, at once.
    VelocityChange,  ///< The same, whatever the mass.
};

/// How the values of two touching surfaces become one. Where the two disagree, the later one here holds.
enum class SurfaceCombine { Average, Minimum, Multiply, Maximum };

struct SurfaceProperties {
    float friction = 0.6f;
    float bounciness = 0;  ///< The share of the speed of impact that comes back.
    SurfaceCombine frictionCombine = SurfaceCombine::Average;
    SurfaceCombine bounceCombine = SurfaceCombine::Average;
};

struct BodySettings {
    float mass = 1;                ///< Kilograms.
    float drag = 0;                ///< Per second.
    float angularDrag = 0.05f;     ///< Per second.
    float maxAngularVelocity = 7;  ///< Radians a second.
    /// Metres a second. A body slower than this, and turning at less than five times this in radians a second, for
    /// half a second sleeps until something touches it; raise it for small things that may stop while they still rock.
    float sleepSpeed = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
};

}  // namespace engine
