#include "engine/animation/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

float Sine(float t) { return 1 - std::cos(t * kHalfTurn / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return Quad(t) * Quad(t); }
float Quint(float t) { return Quart(t) * t; }
float Expo(float t) { return std::exp2(10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }

float Elastic(float t) {
    constexpr float kPeriod = 0.3f;
    return Expo(t) * std::cos((t - 1) * 2 * kHalfTurn / kPeriod);
}

float Back(float t) {
    constexpr float kOvershoot = 1.70158f;  // Backs up by a tenth of the distance.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// A ball's height: three growing hops and the final rise, all under the same gravity.
float Bounce(float t) {
    const float beat = (1 - t) * 2.75f;
    const auto hop = [beat](float peak, float halfWidth) { return Quad(halfWidth) - Quad(beat - peak); };
    if (beat < 1) return hop(0, 1);
    if (beat < 2) return hop(1.5f, 0.5f);
    if (beat < 2.5f) return hop(2.25f, 0.25f);
    return hop(2.625f, 0.125f);
}

using Shape = float (*)(float);

float In(Shape shape, float t) { return t == 0 || t == 1 ? t : shape(t); }
float Out(Shape shape, float t) { return 1 - In(shape, 1 - t); }
float InOut(Shape shape, float t) { return t < 0.5f ? In(shape, 2 * t) / 2 : 1 - In(shape, 2 - 2 * t) / 2; }

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (ease == Ease::Linear || ease == Ease::Flash) return t;
    if (ease <= Ease::Unset) ease = Ease::OutQuad;

    // The enumerators come in threes: in, out and in-out.
    static constexpr Shape kShapes[] = {Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce};
    const bool isFlash = ease > Ease::Flash;
    const int index = static_cast<int>(ease) - static_cast<int>(isFlash ? Ease::InFlash : Ease::InSine);
    const Shape shape = isFlash ? Quad : kShapes[index / 3];
    switch (index % 3) {
        case 0: return In(shape, t);
        case 1: return Out(shape, t);
        default: return InOut(shape, t);
    }
}

}  // namespace engine
