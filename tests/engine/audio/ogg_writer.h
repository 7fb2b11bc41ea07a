#pragma once

#include <span>
#include <string>

namespace engine {

/// Encodes interleaved samples in [-1, 1] as an Ogg Vorbis file, as an artist's tool would write one.
std::string EncodeOggVorbis(int channels, int sampleRate, std::span<const float> interleaved);

}  // namespace engine
