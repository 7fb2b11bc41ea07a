#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/routine.h"

namespace orvex::Extensions {

/// Moves a decibel parameter over `time` real seconds. Most of the way is covered at once, as in the level of an
/// amplitude that rises evenly from silence.
Routine Fade(Ref<AudioMixer> mixer, std::string parameterName, float from, float to, float time);

}  // namespace orvex::Extensions
