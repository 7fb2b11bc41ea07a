#pragma once

namespace engine {

/// How a surface's colour meets what is behind it. Only opaque surfaces write depth.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };

/// Which faces are left out.
enum class CullMode { Back, Front, Off };

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;

    bool operator==(const RenderState&) const = default;
};

/// Lower queues are drawn first. Those up to the sky's are ordered for speed, the later ones from back to front.
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kSkyQueue = 2500;
inline constexpr int kDecalQueue = 2700;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

}  // namespace engine
