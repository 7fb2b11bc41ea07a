/*
 * Computes offsets that start and end at zero. A punch is a formula, a sine whose swings shrink in
 * steps; a shake draws random turning points once and then eases from each to the next, so reading
 * it again gives the same offsets.
 */
#include "engine/animation/tween/wobble.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/reflection/describe.h"

namespace engine {
namespace {

int SwingCount(int vibrations, float seconds) {
    // 10 a second for 0.5 s gives 5 - 1 = 4 swings; for 0.1 s it gives 0, raised to 1 because
    // callers divide by it.
    return std::max(1, FloorToInt(static_cast<float>(vibrations) * seconds) - 1);
}

}  // namespace

DESCRIBE_TYPE(Punch) {
    FIELD(strength);
    FIELD(vibrations);
    FIELD(elasticity);
}

DESCRIBE_TYPE(Shake) {
    FIELD(strength);
    FIELD(vibrations);
    FIELD(randomness);
    FIELD(fadeOut);
}

Vec3 Punch::OffsetAt(float fraction, float seconds) const {
    if (fraction <= 0 || fraction >= 1) return kZero;
    const auto swings = static_cast<float>(SwingCount(vibrations, seconds));
    // With 4 swings, 0.375 is the middle of the second: the sine is -1 and the reach 1 - 1/4, so
    // -0.75 before elasticity.
    const float reach = std::sin(kPi * swings * fraction) * (1 - std::floor(swings * fraction) / swings);
    return strength * (reach < 0 ? reach * Clamp01(elasticity) : reach);
}

ShakePattern::ShakePattern(const Shake& shake, float seconds) {
    const int swings = SwingCount(shake.vibrations, seconds);
    m_turningPoints.reserve(swings + 2);
    m_turningPoints.push_back(kZero);
    Vec3 direction = RandomOnSphere();
    for (int swing = 0; swing < swings; ++swing) {
        const float fade = shake.fadeOut ? 1 - static_cast<float>(swing) / static_cast<float>(swings) : 1;
        m_turningPoints.push_back(direction * shake.strength * fade);
        const float miss = RandomRange(-shake.randomness, shake.randomness);
        // Heads straight back, then tilts by the miss about a random axis.
        direction = AngleAxis(miss, RandomOnSphere()) * -direction;
    }
    m_turningPoints.push_back(kZero);
}

Vec3 ShakePattern::OffsetAt(float fraction) const {
    if (fraction <= 0 || fraction >= 1) return kZero;
    const int legs = static_cast<int>(m_turningPoints.size()) - 1;
    const float place = fraction * static_cast<float>(legs);
    // 4 swings make 6 points and 5 legs, so 0.5 falls halfway along leg 2. The limit keeps `leg +
    // 1` in range if the product rounds up to 5.
    const int leg = std::min(FloorToInt(place), legs - 1);
    return Lerp(m_turningPoints[leg], m_turningPoints[leg + 1], SmoothStep(0, 1, place - static_cast<float>(leg)));
}

}  // namespace engine
