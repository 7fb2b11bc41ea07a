#pragma once

#include "core/prelude.h"
#include "engine/scene/object.h"

namespace orvex {

/// A spot given by angle, depth and height.
struct ADH {
    /// In the reference's frame, whatever its scale; without one, in the world's.
    Vec3 ConvertToPosition(const Object* reference) const {
        const Vec3 point = AngleAxis(m_angle, kUp) * Vec3(0, m_height, m_depth);
        return reference ? reference->Position() + reference->Rotation() * point : point;
    }

    float m_angle = 0;  ///< Degrees about the vertical.
    float m_depth = 0;
    float m_height = 0;
};

}  // namespace orvex
