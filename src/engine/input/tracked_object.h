#pragma once

#include "engine/input/headset.h"
#include "engine/scene/component.h"

namespace engine {

/// Gives its object the pose of the head or of a controller, within its parent, when it is enabled and at the start of
/// each frame.
class TrackedObject : public Component {
    DECLARE_TYPE(TrackedObject, Component);

private:
    void OnEnable() override;
    void OnFrame() override;

    TrackedDevice::Role m_device = TrackedDevice::Role::Head;
};

}  // namespace engine
