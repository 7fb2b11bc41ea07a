#pragma once

namespace engine {

/// `Rgba` is sRGB with straight alpha, and reaches shaders as it is stored. `Red` has one channel.
enum class TextureFormat { Rgba, Red };

/// What is read where a coordinate leaves 0 to 1: the edge, the picture again, or the picture mirrored each time.
enum class TextureWrap { Clamp, Repeat, Mirror };

struct TextureOptions {
    TextureFormat format = TextureFormat::Rgba;
    bool mipmaps = false;
    bool smooth = true;         ///< Enlarged, neighbouring pixels blend; otherwise each shows as a square.
    bool smoothReduced = true;  ///< The same, made smaller.
    bool blendMipmaps = false;  ///< Between the two nearest sizes of a mipmapped texture, instead of the nearer.
    TextureWrap wrapU = TextureWrap::Clamp;
    TextureWrap wrapV = TextureWrap::Clamp;

    bool operator==(const TextureOptions&) const = default;
};

}  // namespace engine
