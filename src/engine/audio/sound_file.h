#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <vector>

namespace engine {

struct SoundFormat {
    int channels = 1;        ///< 1 or 2.
    int sampleRate = 48000;  ///< Frames a second.
    int frames = 0;          ///< A frame holds one sample of each channel.
    int missingFrames = 0;   ///< Those that the file promises beyond its end: it was cut short.

    double Length() const { return static_cast<double>(frames) / sampleRate; }
};

/// Decoded sound. It never changes once made, so the output thread may share it.
struct SoundSamples {
    SoundFormat format;
    std::vector<std::int16_t> interleaved;

    /// In [-1, 1). A mono sound answers for both channels.
    float At(int frame, int channel) const {
        const int index = format.channels == 1 ? frame : frame * 2 + channel;
        return static_cast<float>(interleaved[index]) * (1.0f / 32768);
    }
};

/// Reads only as much of a WAV or Ogg file as tells its format. Throws std::runtime_error for a damaged one.
SoundFormat ReadSoundFormat(const std::filesystem::path& file);

/// Decodes a whole WAV or Ogg file. Throws std::runtime_error for a damaged one.
SoundSamples DecodeSound(const std::filesystem::path& file);

/// Decodes WAV data: 8, 16, 24 or 32-bit integers, or 32-bit floats.
SoundSamples DecodeWav(std::istream& stream);

}  // namespace engine
