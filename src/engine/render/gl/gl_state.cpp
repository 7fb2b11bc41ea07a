/*
 * Maps a render state to GL's blending, culling and depth switches, setting them both on and off
 * so that the last draw's choices do not linger.
 */
#include "engine/render/gl/gl_state.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

/// The target's alpha is kept as coverage, so that a camera's picture can be laid over something else.
void SetBlendFactors(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque: break;
        case BlendMode::Alpha:
            // Alpha has its own factors: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75, where
            // the colour's factors would give 0.5.
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Additive: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

}  // namespace

void ApplyRenderState(const RenderState& state, bool mirrored) {
    Switch(GL_BLEND, state.blend != BlendMode::Opaque);
    SetBlendFactors(state.blend);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    Switch(GL_DEPTH_TEST, state.depthTest);
    glDepthFunc(GL_LEQUAL);
    // Blended surfaces write no depth, so they don't hide what is drawn behind them later.
    glDepthMask(state.blend == BlendMode::Opaque);
}

}  // namespace engine
