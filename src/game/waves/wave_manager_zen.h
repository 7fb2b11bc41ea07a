#pragma once

#include "game/spawning/peach_time_handler.h"
#include "game/waves/wave_manager_static_spawners.h"

namespace orvex {

/// What the timed blade modes share: time peaches, and a speed from 1 to 2 that hurries the waves but not the fruit.
class WaveManagerTimed : public WaveManagerStaticSpawners, public IPeachTimeHandler {
    DECLARE_TYPE(WaveManagerTimed, WaveManagerStaticSpawners, IPeachTimeHandler);

public:
    float WaveDTScale() const override;
    void Initialise() override;

    /// A step is a tenth. The speed eases to its new value.
    void AddSpeed(int steps);
    void ResetSpeed() { m_desiredSpeed = 1; }
    void SetSpeedOverride(bool active, float value);

    float CurrentTimePeachChance() const override { return m_timePeachChance; }
    void ResetTimePeachChance() override { m_timePeachChance = m_timePeachChanceStart; }
    void IncreaseTimePeachChance() override { m_timePeachChance += m_timePeachChanceIncrease; }

protected:
    void OnFrame() override;

    /// Multiplies the wave time scale, before that is capped.
    virtual float SpeedFactor() const { return m_speedOverrideActive ? m_speedOverride : m_speed; }

private:
    float m_timePeachChanceStart = 0.1F;
    float m_timePeachChanceIncrease = 0.1F;

    float m_timePeachChance = 0;
    float m_desiredSpeed = 1;
    float m_speed = 1;
    bool m_speedOverrideActive = false;
    float m_speedOverride = 1;
};

/// The zen mode's manager.
class WaveManagerZen : public WaveManagerTimed {
    DECLARE_TYPE(WaveManagerZen, WaveManagerTimed);
};

}  // namespace orvex
