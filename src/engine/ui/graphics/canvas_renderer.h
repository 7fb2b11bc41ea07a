#pragma once

#include "engine/render/components/renderer.h"

namespace engine {

/// Draws the root canvas on its object. The canvas adds one itself; content names it only to change its settings.
class CanvasRenderer : public Renderer {
    DECLARE_TYPE(CanvasRenderer, Renderer);

public:
    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;
    Vec3 SortPoint() const override;

private:
    std::string_view UsualMaterial() const override { return "materials/ui"; }
};

}  // namespace engine
