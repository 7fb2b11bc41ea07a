#pragma once

#include "core/prelude.h"
#include "engine/ui/graphics/rect_mask_2d.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace orvex {

/// A mask that can be switched off, and that rests while the canvas that it watches is disabled.
class CustomRectMask2D : public RectMask2D {
    DECLARE_TYPE(CustomRectMask2D, RectMask2D);

public:
    bool PerformClippingEnabled() const { return m_performClippingEnabled; }
    void SetPerformClippingEnabled(bool enabled) { m_performClippingEnabled = enabled; }
    /// It may be empty.
    void SetNewCanvas(Ref<Canvas> canvas) { m_assignedCanvas = canvas; }

private:
    void OnCreate() override;
    void PerformClipping() override;

    Ref<Canvas> m_assignedCanvas;  ///< The one on its own object unless set.
    bool m_performClippingEnabled = true;
};

}  // namespace orvex
