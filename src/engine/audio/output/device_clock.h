#pragma once

#include <optional>

namespace engine {

/// Steers a clock that advances smoothly with the frames towards a sound card's, which advances in blocks.
class DeviceClock {
public:
    /// What to add to `clock`, which has just advanced by `delta`. The clock still advances, even if the card stalls.
    double Correction(double clock, double deviceTime, double delta);

private:
    std::optional<double> m_origin;  ///< The clock's reading at the card's zero.
};

}  // namespace engine
