#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_source.h"

/// Linear fades of a bare source, in scaled time. Each ends early if the source stops playing.
namespace orvex::AudioUtils {

/// Starts the source, and raises it from silence to the volume that it has now.
Routine FadeIn(Ref<AudioSource> source, float fadeTime);

/// Lowers the source to silence, where its volume stays, and stops it.
Routine FadeOut(Ref<AudioSource> source, float fadeTime);

}  // namespace orvex::AudioUtils
