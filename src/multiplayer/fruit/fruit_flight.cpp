#include "multiplayer/fruit/fruit_flight.h"

#include <algorithm>
#include <cmath>

namespace orvex {

void FruitFlight::PoseAt(double tick, float tickSeconds, Vec3& at, Quat& turned) const {
    const auto steps = static_cast<float>(std::max(0.0, tick - static_cast<double>(start)));
    const float h = tickSeconds;
    // Each step adds the acceleration to the velocity before it moves by it.
    at = position + velocity * (steps * h) + acceleration * (h * h * steps * (steps + 1) / 2);
    const float rate = Length(spin);
    if (rate <= kTinyLength) {
        turned = rotation;
        return;
    }
    // The turn slows by the same share each step before it turns: the angles sum as a geometric series.
    const float keep = std::clamp(1 - spinDrag * h, 0.0f, 1.0f);
    const float turns = keep < 1 ? keep * (1 - std::pow(keep, steps)) / (1 - keep) : steps;
    turned = Normalized(AngleAxis(Degrees(rate * h * turns), spin) * rotation);
}

}  // namespace orvex
