#pragma once

#include "engine/render/assets/render_state.h"

namespace engine {

/// Sets blending, culling and depth. A mirrored object's front faces wind the other way.
void ApplyRenderState(const RenderState& state, bool mirrored);

}  // namespace engine
