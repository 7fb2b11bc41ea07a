#include "engine/audio/output/device_clock.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kSteering = 0.05;  ///< The share of the error mended in a frame.
constexpr double kHitch = 0.06;     ///< Seconds behind the card at which the clock jumps.
constexpr double kStall = 0.1;      ///< Seconds ahead of the card at which the clock stops waiting for it.

}  // namespace

double DeviceClock::Correction(double clock, double deviceTime, double delta) {
    if (!m_origin || *m_origin + deviceTime - clock < -kStall) m_origin = clock - deviceTime;
    const double error = *m_origin + deviceTime - clock;
    return error > kHitch ? error : std::max(error * kSteering, -delta / 2);
}

}  // namespace engine
