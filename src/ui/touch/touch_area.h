#pragma once

#include "core/prelude.h"
#include "engine/ui/rect_transform.h"

namespace orvex {

/// Keeps the box collider on its object as wide and tall as its rectangle, which a layout may decide.
class TouchArea : public RectComponent {
    DECLARE_TYPE(TouchArea, RectComponent);

private:
    void OnLateFrame() override;

    float m_inset = 0;  ///< Taken off each edge, since the fingertip's own radius adds to the area.
    Rect m_fitted;
};

}  // namespace orvex
