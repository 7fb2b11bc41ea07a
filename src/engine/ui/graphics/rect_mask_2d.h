#pragma once

#include <span>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

/// Hides whatever of its descendants' graphics lies outside its rectangle, from the eye and from pointers.
class RectMask2D : public RectComponent {
    DECLARE_TYPE(RectMask2D, RectComponent);

public:
    /// Its canvas calls this in every frame, with the mask around this one.
    void Update(const RectMask2D* outer);
    /// World planes that face inwards: its own and those of the masks around it.
    std::span<const Plane> Planes() const { return m_planes; }

protected:
    /// Adds its own planes. It hides nothing in a frame without this.
    virtual void PerformClipping();

private:
    std::vector<Plane> m_planes;
};

}  // namespace engine
