#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/math/quaternion.h"
#include "engine/math/shapes.h"
#include "engine/scene/ref.h"

namespace orvex {

class FruitConfig;

/// The way in which a fruit asks to be cut.
enum class FruitSliceDirection { None, Random, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

enum class FruitSpinDirection { None, Up, Down, Left, Right };

enum class FruitPhysicsMode {
    CustomPhysicsPassive,  ///< No body: something else carries it.
    CustomPhysicsActive,   ///< A kinematic body that `FruitPhysics` flies.
    RigidbodyPhysics,      ///< A dynamic body.
};

/// A fruit and its cut, at the moment of the cut. Vectors are in world space.
struct FruitSlicedEvent {
    Ref<FruitConfig> m_fruitConfig;
    Vec3 m_slicedPosition;
    Quat m_slicedRotation;
    Vec3 m_fruitVelocity;
    Vec3 m_sliceImpactPoint;
    Vec3 m_sliceVelocity;
    Plane m_slicePlane;
    float m_lifetime = 0;
    int m_waveId = 0;
    int m_fruitId = 0;
    std::string m_slicingEntityId;
    std::string m_slicingEntityType;
    float m_directionalSliceScore = -1;  ///< From 0 to 1 when a direction was asked for.
    bool m_meleeWeaponSlice = false;
};

}  // namespace orvex
