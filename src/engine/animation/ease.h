#pragma once

namespace engine {

/// The pace of a move. `Unset` stands for the default, `OutQuad`. A single flash is one sweep: `Flash` is linear and
/// its three relatives are quadratic.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Maps 0 to 0 and 1 to 1. `t` is not clamped: each curve carries on by its own formula, and stays finite.
float EvaluateEase(Ease ease, float t);

/// The value between `from` and `to` at the eased fraction `t`.
template <class T>
T EasedValue(const T& from, const T& to, float t, Ease ease) {
    return from + (to - from) * EvaluateEase(ease, t);
}

}  // namespace engine
