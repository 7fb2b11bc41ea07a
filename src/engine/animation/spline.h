#pragma once

#include <optional>
#include <vector>

#include "engine/animation/path.h"
#include "engine/scene/component.h"

namespace engine {

/// A curve through points in its object's frame.
class Spline : public Component {
    DECLARE_TYPE(Spline, Component);

public:
    /// In world space. `fraction` is of the length, and is clamped.
    Vec3 PositionAt(float fraction) const;

private:
    void OnFieldsChanged() override { m_path.reset(); }

    std::vector<Vec3> m_points;
    PathType m_pathType = PathType::CatmullRom;
    bool m_closed = false;
    mutable std::optional<Path> m_path;
};

}  // namespace engine
