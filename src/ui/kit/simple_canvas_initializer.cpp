/*
 * Counts a timer down each frame, then disables the canvas and destroys this component alone.
 */
#include "ui/kit/simple_canvas_initializer.h"

#include "engine/ui/canvas.h"

namespace orvex {

DESCRIBE_TYPE(SimpleCanvasInitializer) {
    FIELD(m_canvas).Required();
    FIELD(m_disableDelayAfterInitialize);
}

void SimpleCanvasInitializer::OnStart() {
    m_canvas->SetEnabled(true);
    m_delayTimer = m_disableDelayAfterInitialize;
}

void SimpleCanvasInitializer::OnFrame() {
    m_delayTimer -= Time::Delta();
    // With 0.15 seconds and frames of 0.02, the eighth frame ends it.
    if (m_delayTimer >= 0) return;
    m_canvas->SetEnabled(false);
    Destroy(*this);
}

}  // namespace orvex
