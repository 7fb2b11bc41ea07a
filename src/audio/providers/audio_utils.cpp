/*
 * Runs fades as routines that set the volume once a frame. The source may be gone after any wait,
 * so it is tested again before each use.
 */
#include "audio/providers/audio_utils.h"

namespace orvex::AudioUtils {
namespace {

Routine Ramp(Ref<AudioSource> source, float from, float to, float fadeTime) {
    // With 0.5 of 2 seconds left, the volume is 0.75 of the way. A fade time of 0 skips the loop
    // and its division, and goes straight to the target.
    for (float remaining = fadeTime; remaining > 0 && source && source->IsPlaying(); remaining -= Time::Delta()) {
        source->SetVolume(Lerp(from, to, 1 - remaining / fadeTime));
        co_await NextFrame();
    }
    if (source) source->SetVolume(to);
}

}  // namespace

Routine FadeIn(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    // `Ramp` gives up on a source that is not playing, so this comes first.
    source->Play();
    co_await Ramp(source, 0, source->Volume(), fadeTime);
}

Routine FadeOut(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    co_await Ramp(source, source->Volume(), 0, fadeTime);
    if (source) source->Stop();
}

}  // namespace orvex::AudioUtils
