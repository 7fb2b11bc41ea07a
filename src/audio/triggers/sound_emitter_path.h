#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class SoundCueTrigger;

/// Keeps the `SoundCueTrigger` below it at the point of a path that is nearest to the listener, as for a stream.
class SoundEmitterPath : public Component {
    DECLARE_TYPE(SoundEmitterPath, Component);

public:
    void Check(Faults& faults) const override;

    std::vector<Vec3> Waypoints;  ///< In world space.

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SoundCueTrigger> m_trigger;
    std::vector<Vec3> m_sortedWaypoints;
};

}  // namespace orvex
