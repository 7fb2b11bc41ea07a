#pragma once

#include <array>
#include <map>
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

/// How far a view drawn a part at a time has got. Each view drawn so begins with one of its own.
class DrawnParts {
public:
    DrawnParts();
    ~DrawnParts();
    DrawnParts(const DrawnParts&) = delete;
    DrawnParts& operator=(const DrawnParts&) = delete;

    /// What the driver tells calls apart by: their assets by id, which is never reused, and the rest of their look.
    struct CallKey {
        std::array<uint64_t, 4> assets{};  ///< Material, mesh, texture, second texture.
        int subMesh = 0;
        bool hasProperties = false;
        bool mirrored = false;
        bool overlay = false;

        auto operator<=>(const CallKey&) const = default;
    };

    /// Once every call of the view has been made.
    bool IsWhole() const { return m_isWhole; }
    /// Those made in all.
    int DrawCalls() const { return m_drawCalls; }

private:
    friend class Graphics;
    struct Kept;

    /// For a list gathered anew.
    void BeginList() { m_seen.clear(); }
    /// Whether the list's next call of this key was made by an earlier part.
    bool WasMade(const CallKey& key) { return ++m_seen[key] <= m_made[key]; }
    void Count(const CallKey& key) {
        ++m_made[key];
        ++m_drawCalls;
    }

    std::map<CallKey, int> m_made;  ///< By the parts so far.
    std::map<CallKey, int> m_seen;  ///< In the list so far, up to where the last part stopped.
    int m_drawCalls = 0;
    bool m_isWhole = false;
    std::unique_ptr<Kept> m_kept;  ///< The list that the parts draw from, while it is safe to.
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

    /// From now on every target's storage is made at once on this thread, as where no context could be shared with a
    /// worker.
    void MakeStorageOnThisThread();

    /// Whether the processor stands in for a graphics card.
    bool IsSoftware() const;

    /// The work that all views share: merged scenery, the sun's shadows around `viewer`, and cameras with targets.
    void PrepareFrame(Vec3 viewer);
    /// With the render scale and the samples of the settings.
    void Draw(const RenderView& view, const Surface& surface);
    /// The same, into memory.
    Picture Capture(const RenderView& view, glm::ivec2 size);
    /// Without a target the picture is thrown away, and only the card is left better prepared; the sun's shadows then
    /// stay those of the frame's viewer.
    void DrawOffScreen(const RenderView& view, const RenderTarget* target);
    /// The same a part at a time, for a picture that nobody looks at until it is whole: it makes the next calls of the
    /// view until `budgetSeconds` of this thread's processor time have gone, or at least one. A call of a shader
    /// variant or a blending that the picture has not been drawn with yet begins a part, since a driver may take longer
    /// over it than the budget while it builds code for it. The first part clears the target. The view is gathered once
    /// and its list kept from part to part, until the view differs, a renderer comes or goes, or a material, mesh or
    /// texture of the list goes or a mesh of it changes: then it is gathered anew and the calls made already are left
    /// out, so that what came or went is drawn as it now is. Until then objects are drawn where they stood when it was
    /// gathered, in their materials' present values. The sun's shadows stay those of the frame's viewer, and only
    /// `PrepareFrame` merges scenery. A target that has no storage yet gets it from a worker thread where a context can
    /// be shared with one: until a frame after it is made, calls draw nothing.
    void DrawOffScreenPart(const RenderView& view, const RenderTarget* target, double budgetSeconds, DrawnParts& parts);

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
