#pragma once

#include "core/prelude.h"
#include "engine/math/curve.h"
#include "engine/reflection/described.h"

namespace orvex {

/// An even buzz.
struct VibrationSettingsSimple {
    DECLARE_RECORD(VibrationSettingsSimple);

    float m_frequency = 0;
    float m_amplitude = 0;
    float m_duration = 0;  ///< Real seconds. With 0 or less it runs until it is replaced or stopped.
};

/// A buzz that follows two curves over the scaled seconds since its start.
struct VibrationSettingsCurve {
    DECLARE_RECORD(VibrationSettingsCurve);

    static VibrationSettingsCurve Ascending(float duration, float strength, float frequency);
    static VibrationSettingsCurve Descending(float duration, float strength, float frequency);
    /// Starts at full strength and dies away.
    static VibrationSettingsCurve Burst(float duration, float strength, float frequency);

    /// 0 unless both curves have keys.
    float GetDuration() const;
    float GetMaxAmplitude() const;
    float GetMaxFrequency() const;

    Curve m_frequencyCurve;
    Curve m_amplitudeCurve;
    VibrationSettingsSimple m_simpleSettings;  ///< A stand-in for a motor that cannot follow curves.
};

}  // namespace orvex
