#pragma once

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"

namespace engine {

/// A mono clip of a sine at half of full scale, which lasts for the run.
inline AudioClip& AddTone(float seconds, double frequency = 750) {
    constexpr int kRate = 24000;
    SoundSamples samples{
        {.channels = 1, .sampleRate = kRate, .frames = static_cast<int>(std::lround(seconds * kRate))}};
    for (int i = 0; i < samples.format.frames; ++i) {
        samples.interleaved.push_back(
            static_cast<std::int16_t>(16384 * std::sin(2 * std::numbers::pi * frequency * i / kRate)));
    }
    return Content::Add(std::make_unique<AudioClip>(std::move(samples)));
}

}  // namespace engine
