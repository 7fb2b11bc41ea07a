#pragma once

#include <optional>
#include <string>

#include "engine/animation/clips/animated_property.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/animation/tween/wobble.h"

namespace engine {

/// An authored tween of one property, named as in a clip. It goes from `m_from` to `m_to`, either of which defaults to
/// the present value, or changes `m_by` an amount; a punch or a shake wobbles round the start.
///
///     { "type": "TweenAnimation", "m_property": "scale", "m_from": 0, "m_ease": "OutBack", "m_playOnEnable": true }
class TweenAnimation : public AuthoredTween {
    DECLARE_TYPE(TweenAnimation, AuthoredTween);

public:
    void Check(Faults& faults) const override;

private:
    Tween CreateTween() override;
    Ease DefaultEase() const override { return m_punch || m_shake ? Ease::Linear : Ease::Unset; }

    std::string m_property = "position";
    std::optional<AnimatedValue> m_from;
    std::optional<AnimatedValue> m_to;
    std::optional<AnimatedValue> m_by;
    std::optional<Punch> m_punch;
    std::optional<Shake> m_shake;
    std::optional<Vec4> m_firstValue;  ///< Where a tween with only `m_from` ends, wherever it was killed before.
};

}  // namespace engine
