#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Keeps its object in front of the main camera, and has the renderers below it drawn over everything else.
class HeadLockedOverlay : public Component {
    DECLARE_TYPE(HeadLockedOverlay, Component);

public:
    /// Whether the object is at or below one.
    static bool Covers(const Object& object);

private:
    void OnLateFrame() override;

    Vec3 m_offset{0, 0, 1};  ///< In the camera's frame.
};

}  // namespace engine
