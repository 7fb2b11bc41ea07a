#pragma once

#include <functional>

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

    void SetSunShadows(bool on) { m_sunShadows = on; }
    RenderStats Play(DrawList& list);
    /// Makes only the calls that `choose` lets it, in order, until it says stop.
    RenderStats Play(DrawList& list, const std::function<Choice(const DrawList::Call&)>& choose);
    /// Compiles the variant as it would be drawn now.
    void Compile(const Shader& shader, std::span<const ShaderName> keywords);

    /// This thread's processor time spent ordering lists into calls, added up until somebody resets it.
    double orderingSeconds = 0;

private:
    void Make(const DrawList::Call& call, RenderStats& stats);
    bool IsGlobal(ShaderName keyword) const;
    const GlProgram* ProgramFor(const DrawList::Call& call);
    void SetProperties(const GlProgram& program, const DrawList::Look& look);

    GpuCache& m_cache;
    GlGeometry m_batched;
    bool m_sunShadows = false;
};

}  // namespace engine
