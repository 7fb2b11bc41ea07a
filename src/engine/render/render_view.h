#pragma once

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/scene/layer_mask.h"

namespace engine {

/// The tangents of the angles from the line of sight to the picture's edges. Left and down are negative.
struct FieldOfView {
    float left = -1;
    float right = 1;
    float down = -1;
    float up = 1;

    static FieldOfView Symmetric(float verticalDegrees, float aspect);

    bool operator==(const FieldOfView&) const = default;
};

/// The order in which a view draws what is opaque. Depth settles what shows; the order decides what is drawn for
/// nothing and how many draw calls there are.
enum class OpaqueSortMode {
    Default,         ///< Alike together, to be instanced, and merged scenery nearest first.
    FrontToBack,     ///< Nearest first, whatever it is: the fewest hidden pixels, the most draw calls.
    NoDistanceSort,  ///< Alike together, and otherwise in the order that it was added.
};

/// One look at the world: a camera's, or one eye's of a headset.
struct RenderView {
    Vec3 position;
    Quat rotation;
    FieldOfView fieldOfView;
    float nearPlane = 0.05F;
    float farPlane = 1000;
    LayerMask cullingMask = LayerMask::Everything();
    bool showsSky = true;
    Color background = kBlack;  ///< Where there is no sky.
    OpaqueSortMode opaqueSortMode = OpaqueSortMode::Default;

    Vec3 Right() const { return rotation * kRight; }
    Vec3 Up() const { return rotation * kUp; }
    Vec3 Forward() const { return rotation * kForward; }
    /// From the world to OpenGL's clip space.
    Mat4 ViewProjection() const;

    bool operator==(const RenderView&) const = default;
};

}  // namespace engine
