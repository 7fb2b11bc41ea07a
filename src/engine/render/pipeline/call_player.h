#pragma once

#include <functional>
#include <optional>

#include "engine/render/assets/render_state.h"
#include "engine/render/assets/shader.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/graphics.h"

namespace engine {

class GlProgram;
class GpuCache;

/// Turns a draw list into OpenGL calls, on whatever framebuffer is bound.
class CallPlayer {
public:
    explicit CallPlayer(GpuCache& cache) : m_cache(cache) {}

    /// What a part of a list does with its next call.
    enum class Choice : uint8_t { Draw, Skip, Stop };

    /// What a driver may build code for when it is first drawn: a variant of a shader, with its blending and depth.
    struct Variant {
        EntityId shader = 0;
        uint32_t keywords = 0;
        BlendMode blend = BlendMode::Opaque;
        bool depthTest = true;

        auto operator<=>(const Variant&) const = default;
    };

    void SetSunShadows(bool on) { m_sunShadows = on; }
    RenderStats Play(DrawList& list);
    /// Makes only the calls of a finished list that `choose` lets it, in order, until it says stop. Batched calls draw
    /// from `batched`, which must hold that list's vertices and indices.
    RenderStats Play(std::span<const DrawList::Call> calls, const GlGeometry& batched,
                     const std::function<Choice(const DrawList::Call&)>& choose);
    /// Compiles the variant as it would be drawn now.
    void Compile(const Shader& shader, std::span<const ShaderName> keywords);
    /// The one that a call would be drawn with now; none for a call that draws nothing.
    std::optional<Variant> VariantOf(const DrawList::Call& call) const;

    /// This thread's processor time spent ordering lists into calls, added up until somebody resets it.
    double orderingSeconds = 0;

private:
    void Make(const DrawList::Call& call, const GlGeometry& batched, RenderStats& stats);
    bool IsGlobal(ShaderName keyword) const;
    uint32_t KeywordsOf(const Shader& shader, const DrawList::Call& call) const;
    const GlProgram* ProgramFor(const DrawList::Call& call);
    void SetProperties(const GlProgram& program, const DrawList::Look& look);

    GpuCache& m_cache;
    GlGeometry m_batched;
    bool m_sunShadows = false;
};

}  // namespace engine
