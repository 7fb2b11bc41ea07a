#pragma once

#include <memory>

#include "engine/render/assets/picture.h"
#include "engine/render/render_view.h"

namespace engine {

class RenderTarget;
class ShaderVariantCollection;

/// An OpenGL framebuffer that somebody else owns: the window's, or one around a headset's image. It needs no depth.
/// It receives sRGB-encoded colours, so the card's own encoding must be off.
struct Surface {
    unsigned framebuffer = 0;
    glm::ivec2 size{0};
    bool isScaled = false;  ///< Its size takes in the render scale already.
};

/// What one view cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws the scene. It needs a current OpenGL context and a `Runtime` for as long as it lives, and there is one at a
/// time. Without one the game runs the same, unseen.
///
/// A frame is `PrepareFrame`, then a `Draw` for the window or one for each eye.
class Graphics {
public:
    static Graphics* Current();

    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// Whether the processor stands in for a graphics card.
    bool IsSoftware() const;

    /// The work that all views share: merged scenery, the sun's shadows around `viewer`, and cameras with targets.
    void PrepareFrame(Vec3 viewer);
    /// With the render scale and the samples of the settings.
    void Draw(const RenderView& view, const Surface& surface);
    /// The same, into memory.
    Picture Capture(const RenderView& view, glm::ivec2 size);
    /// Without a target the picture is thrown away, and only the card is left better prepared.
    void DrawOffScreen(const RenderView& view, const RenderTarget* target);

    void WarmUp(const ShaderVariantCollection& variants);

    /// Of the view that was drawn last.
    RenderStats Stats() const;
    /// The processor time that this thread has spent since `PrepareFrame` on work that needs no graphics card: merging
    /// scenery, culling, sorting and writing draw lists. The driver's work is not in it.
    double PreparingSeconds() const;
    /// How many shader variants have been compiled.
    int ProgramCount() const;

private:
    struct Pipeline;

    std::unique_ptr<Pipeline> m_pipeline;
};

}  // namespace engine
