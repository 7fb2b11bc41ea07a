/*
 * Runs a routine that moves a mixer parameter along a logarithmic curve, one step a frame.
 */
#include "core/utility/mixer_fade.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/scene/time.h"

namespace orvex::Extensions {

Routine Fade(Ref<AudioMixer> mixer, std::string parameterName, float from, float to, float time) {
    const double startTime = Time::PreciseUnscaledNow();
    for (float alpha = 0; alpha < 1;) {
        alpha = time > 0 ? Clamp01(static_cast<float>(Time::PreciseUnscaledNow() - startTime) / time) : 1;
        // The weight of `from` is 1 at alpha 0, about 0.075 at alpha 0.5 and 0 at alpha 1.
        const float weight = Clamp01(-0.25f * std::log10(0.9999f * alpha + 0.0001f));
        mixer->SetFloat(parameterName, to + (from - to) * weight);
        co_await EndOfFrame();
    }
}

}  // namespace orvex::Extensions
