/*
 * Hands the canvas's graphics to the batcher in drawing order, and derives the bounds and the sort
 * point from rectangles. Without a canvas it draws nothing and its bounds shrink to a point.
 */
#include "engine/ui/graphics/canvas_renderer.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/ui_batcher.h"

namespace engine {

DESCRIBE_TYPE(CanvasRenderer) {}

void CanvasRenderer::Draw(DrawList& list) {
    if (const auto canvas = GetComponent<Canvas>()) UiBatcher::Draw(list, SharedMaterial(), canvas->DrawingOrder());
}

Bounds CanvasRenderer::WorldBounds() const {
    Bounds bounds{.center = Owner().Position()};
    const auto canvas = GetComponent<Canvas>();
    if (!canvas) return bounds;
    for (const Ref<Graphic>& graphic : canvas->DrawingOrder()) {
        if (!graphic) continue;
        const Rect rect = graphic->Rectangle().LocalRect();
        // A rectangle may have a negative size, which would turn the box inside out.
        const Bounds local = Bounds::FromSize(Vec3(rect.Center(), 0), Vec3(glm::abs(rect.Size()), 0));
        bounds.Encapsulate(local.Transformed(graphic->Owner().LocalToWorld()));
    }
    return bounds;
}

Vec3 CanvasRenderer::SortPoint() const {
    // Sorts by the middle of the rectangle, which need not be the object's position.
    return Owner().TransformPoint(Vec3(RectTransform::Of(Owner()).LocalRect().Center(), 0));
}

}  // namespace engine
