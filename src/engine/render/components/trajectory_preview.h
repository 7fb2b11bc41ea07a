#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class LineRenderer;

/// Shows where something thrown will fly, on a line renderer.
class TrajectoryPreview : public Component {
    DECLARE_TYPE(TrajectoryPreview, Component);

public:
    struct Flight {
        Vec3 start;
        Vec3 velocity;
        Vec3 gravity;
        /// An acceleration for each squared unit of level speed, which dies away as the flight steepens and is never
        /// stronger than gravity.
        Vec3 lift;
        float drag = 0;  ///< The share of its speed that it loses in a second.
    };

    /// Sets the line's points, whether or not it is enabled.
    void Predict(const Flight& flight);
    void SetLineColors(Color start, Color end);
    /// The authored one, or else the one on its object; it may have none.
    Ref<LineRenderer> Line() const;

private:
    Ref<LineRenderer> m_line;
    float m_duration = 0.6F;  ///< Seconds of flight that are shown.
    int m_steps = 40;
};

}  // namespace engine
