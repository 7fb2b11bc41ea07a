/*
 * Brings sounds to their final level and writes them as 16-bit WAV files. `WriteClip` and
 * `WriteLoop` level their signal through `Levelled`, while `WriteStereo` passes its channels on as
 * they are. All of them end in `WriteWav`, where `Soften` bends whatever still peaks too high.
 */
#include "artgen/synth/wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "artgen/recipe/recipe.h"

namespace artgen {
namespace {

constexpr float kClipLoudness = 0.22f;
constexpr float kClipPeak = 0.8f;
constexpr float kSilence = 0.0008f;

// Leaves samples up to 0.8 alone and bends the rest towards 1 without a corner: 1.0 becomes about
// 0.95. The result never passes 1, so it fits into 16 bits.
float Soften(float sample) {
    constexpr float kKnee = 0.8f;
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

// Needs at least one channel, and the others must be as long as the first, which sets the number
// of frames.
void WriteWav(const std::string& path, const std::vector<const Signal*>& channels) {
    const std::size_t frames = channels.front()->samples.size();
    const std::size_t frameSize = 2 * channels.size();
    const auto rate = static_cast<std::size_t>(kSampleRate);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + frames * frameSize);
    const auto text = [&](std::string_view letters) { bytes.insert(bytes.end(), letters.begin(), letters.end()); };
    const auto number = [&](std::size_t value, int size) {
        // The lowest byte goes first, as the format requires. A negative sample wraps to a large
        // unsigned value whose low two bytes are the right 16-bit pattern.
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    };

    text("RIFF");
    // This size leaves out the first 8 bytes of the 44-byte header.
    number(36 + frames * frameSize, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2);
    number(channels.size(), 2);
    number(rate, 4);
    number(rate * frameSize, 4);
    number(frameSize, 2);
    number(16, 2);
    text("data");
    number(frames * frameSize, 4);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Signal* channel : channels) {
            number(static_cast<std::size_t>(std::lrint(Soften(channel->samples[i]) * 32767)), 2);
        }
    }
    WriteOutput(path + ".wav", bytes);
}

/// The root mean square of the loudest tenth of a second.
float Loudness(const Signal& signal) {
    const std::size_t window = ToSamples(0.1);
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        energy += signal.samples[i] * signal.samples[i];
        // Dropping the sample that leaves the window keeps a running sum, so one pass is enough.
        if (i >= window) energy -= signal.samples[i - window] * signal.samples[i - window];
        most = std::max(most, energy);
    }
    // Sounds shorter than the window are still divided by all of it, and so count as quieter.
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

Signal Levelled(const Signal& signal) {
    // The smaller gain wins: at loudness 0.1 and peak 0.8 the choices are 2.2 and 1, so a spiky
    // sound stays below the target loudness.
    return signal * std::min(kClipLoudness / Loudness(signal), kClipPeak / signal.Peak());
}

}  // namespace

void WriteClip(const std::string& name, const Signal& signal) {
    // The filter takes out any constant offset, which could keep the tail from ever counting as
    // silent. Levelling comes before the trim, so `kSilence` is measured at the final level.
    Signal clip = Levelled(signal.HighPass(25));
    while (std::abs(clip.samples.back()) < kSilence) clip.samples.pop_back();
    // A fade of 5 ms keeps the cut end from clicking.
    clip = clip.Shape({{clip.Length() - 0.005f, 1}, {clip.Length(), 0}});
    WriteWav("clips/" + name, {&clip});
}

void WriteVariants(const std::string& name, int count, const std::function<Signal(Random&, std::uint32_t)>& make) {
    std::uint32_t seed = 0;
    // Seeds come from the name alone, so adding other clips doesn't change these, and a higher
    // `count` leaves earlier variants alone.
    for (const char letter : name) seed = Hash(seed + static_cast<std::uint32_t>(letter));
    for (int variant = 1; variant <= count; ++variant) {
        Random random(seed = Hash(seed));
        WriteClip(name + "_" + std::to_string(variant), make(random, Hash(seed + 1)));
    }
}

void WriteLoop(const std::string& name, const Signal& signal) {
    // There is no filter, trim or fade here, as each could upset the join between end and start.
    const Signal loop = Levelled(signal);
    WriteWav("clips/" + name, {&loop});
}

void WriteStereo(const std::string& path, const Stereo& stereo) { WriteWav(path, {&stereo.left, &stereo.right}); }

}  // namespace artgen
