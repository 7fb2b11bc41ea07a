#pragma once

namespace engine {

/// `Rgba` is sRGB with straight alpha, and reaches shaders as it is stored. `Red` has one channel.
enum class TextureFormat { Rgba, Red };

struct TextureOptions {
    TextureFormat format = TextureFormat::Rgba;
    bool mipmaps = false;
    bool smooth = true;
};

}  // namespace engine
