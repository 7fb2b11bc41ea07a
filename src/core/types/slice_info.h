#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace orvex {

class SliceableObjectBase;

/// One cut, as the weapon that made it saw it. Vectors are in world space, and zero where a weapon gives none.
struct SliceInfo {
    Ref<SliceableObjectBase> m_sliceableObject;
    Plane m_slicePlane;  ///< A fruit's halves part along its normal.
    Vec3 m_sliceImpactPoint;
    Vec3 m_velocity;           ///< The weapon's.
    std::string m_slicerType;  ///< The id of the weapon's configuration.
    std::string m_slicerId;    ///< The weapon itself, such as "BLADE1".
    int m_waveId = 0;
    Vec3 m_slicedPosition;
    Ref<Component> m_trigger;  ///< The weapon; empty for an explosion.
    int m_inputAuthority = 0;  ///< The player in a shared game; 0 for a local weapon.
    bool m_meleeWeaponSlice = false;
};

}  // namespace orvex
