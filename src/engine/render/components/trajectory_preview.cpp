/*
 * Steps a flight forward in equal slices of time and writes each position to a line, its own or
 * one on the same object.
 */
#include "engine/render/components/trajectory_preview.h"

#include "engine/render/components/line_renderer.h"

namespace engine {
namespace {

Vec3 Acceleration(const TrajectoryPreview::Flight& flight, Vec3 velocity) {
    // Lift grows with the square of the level speed and vanishes in vertical flight. It is capped
    // at gravity's length.
    const float level = (Square(velocity.x) + Square(velocity.z)) * (1 - std::abs(Normalized(velocity).y));
    return flight.gravity + ClampLength(flight.lift * level, Length(flight.gravity)) - velocity * flight.drag;
}

}  // namespace

DESCRIBE_TYPE(TrajectoryPreview) {
    FIELD(m_line);
    FIELD(m_duration);
    FIELD(m_steps);
}

Ref<LineRenderer> TrajectoryPreview::Line() const { return m_line ? m_line : GetComponent<LineRenderer>(); }

void TrajectoryPreview::Predict(const Flight& flight) {
    const Ref<LineRenderer> line = Line();
    if (!line) return;
    const int steps = std::max(m_steps, 1);
    const float step = m_duration / static_cast<float>(steps);
    // One point more than steps, to hold both ends. It must come first, as `SetPosition` throws
    // out of range.
    line->SetPositionCount(steps + 1);
    Vec3 position = flight.start;
    Vec3 velocity = flight.velocity;
    for (int i = 0; i <= steps; ++i) {
        line->SetPosition(i, position);
        const Vec3 change = Acceleration(flight, velocity) * step;
        // Uses the mean of the old and new velocity: from rest at 10 m/s², a step of 0.1 s moves
        // 0.05 m.
        position += (velocity + change * 0.5F) * step;
        velocity += change;
    }
}

void TrajectoryPreview::SetLineColors(Color start, Color end) {
    if (const Ref<LineRenderer> line = Line()) line->SetEndColors(start, end);
}

}  // namespace engine
