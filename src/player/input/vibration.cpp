/*
 * Builds vibration curves from a length, a strength and a frequency, and measures finished ones.
 * The builders fill the two curves and leave the simple settings at zero; the getters read the
 * curves alone.
 */
#include "player/input/vibration.h"

#include <algorithm>

#include "engine/reflection/describe.h"

namespace orvex {
namespace {

// Looks at the keys, not at the curve between them, and starts from 0, so an empty curve gives 0.
float HighestKey(const Curve& curve) {
    float highest = 0;
    for (const Curve::Key& key : curve.Keys()) highest = std::max(highest, key.value);
    return highest;
}

}  // namespace

DESCRIBE_TYPE(VibrationSettingsSimple) {
    FIELD(m_frequency);
    FIELD(m_amplitude);
    FIELD(m_duration);
}

DESCRIBE_TYPE(VibrationSettingsCurve) {
    FIELD(m_frequencyCurve);
    FIELD(m_amplitudeCurve);
    FIELD(m_simpleSettings);
}

VibrationSettingsCurve VibrationSettingsCurve::Ascending(float duration, float strength, float frequency) {
    return {.m_frequencyCurve = Curve({{0, 0}, {duration, frequency}}),
            .m_amplitudeCurve = Curve({{0, 0}, {duration, strength, strength, strength}})};
}

VibrationSettingsCurve VibrationSettingsCurve::Descending(float duration, float strength, float frequency) {
    return {.m_frequencyCurve = Curve({{0, 0}, {duration, frequency}}),
            .m_amplitudeCurve = Curve({{duration, strength, strength, strength}, {0, 0}})};
}

VibrationSettingsCurve VibrationSettingsCurve::Burst(float duration, float strength, float frequency) {
    return {.m_frequencyCurve = Curve(std::vector<Curve::Key>{{0, frequency}}),
            .m_amplitudeCurve = Curve({{0, strength, 1, 1}, {duration, 0}})};
}

// The curve that ends later sets the length. Burst(0.2, 1, 0.5) has its one frequency key at 0 and
// its last amplitude key at 0.2, so the result is 0.2.
float VibrationSettingsCurve::GetDuration() const {
    if (m_frequencyCurve.IsEmpty() || m_amplitudeCurve.IsEmpty()) return 0;
    return std::max(m_frequencyCurve.EndTime(), m_amplitudeCurve.EndTime());
}

float VibrationSettingsCurve::GetMaxAmplitude() const { return HighestKey(m_amplitudeCurve); }

float VibrationSettingsCurve::GetMaxFrequency() const { return HighestKey(m_frequencyCurve); }

}  // namespace orvex
