/*
 * Scales the wave clock by a speed that eases towards its target, and resets the time peach chance
 * on initialisation. AddSpeed moves only the target; OnFrame brings the speed to it outside
 * pauses, while an override replaces the eased speed at once.
 */
#include "game/waves/wave_manager_zen.h"

namespace orvex {
namespace {

constexpr float kMaxSpeed = 2;
constexpr float kSpeedStep = 0.1F;
constexpr float kSpeedChangePerSecond = 3;

}  // namespace

DESCRIBE_TYPE(WaveManagerTimed) {
    FIELD(m_timePeachChanceStart);
    FIELD(m_timePeachChanceIncrease);
}

DESCRIBE_TYPE(WaveManagerZen) {}

float WaveManagerTimed::WaveDTScale() const {
    // The cap is on the product: a base scale of 1.5 at speed 1.6 gives 2, not 2.4.
    return std::min(WaveManagerStaticSpawners::WaveDTScale() * SpeedFactor(), kMaxSpeed);
}

void WaveManagerTimed::Initialise() {
    WaveManagerStaticSpawners::Initialise();
    ResetTimePeachChance();
}

void WaveManagerTimed::AddSpeed(int steps) {
    m_desiredSpeed = Clamp(m_desiredSpeed + kSpeedStep * static_cast<float>(steps), 1.0F, kMaxSpeed);
}

void WaveManagerTimed::SetSpeedOverride(bool active, float value) {
    m_speedOverrideActive = active;
    m_speedOverride = value;
}

void WaveManagerTimed::OnFrame() {
    WaveManagerStaticSpawners::OnFrame();
    if (!m_isPaused) m_speed = MoveTowards(m_speed, m_desiredSpeed, kSpeedChangePerSecond * Time::Delta());
}

}  // namespace orvex
