#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace orvex {

/// Enables a canvas for a moment at the start, so that it is laid out, then removes itself.
class SimpleCanvasInitializer : public Component {
    DECLARE_TYPE(SimpleCanvasInitializer, Component);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Canvas> m_canvas;
    float m_disableDelayAfterInitialize = 0.15F;  ///< Seconds.
    float m_delayTimer = 0;
};

}  // namespace orvex
