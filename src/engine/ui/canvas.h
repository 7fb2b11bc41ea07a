#pragma once

#include <span>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;
class CanvasRenderer;
class Graphic;
class RectMask2D;

/// A surface in the world on which the graphics below it are drawn, parents before children. Disabling it hides them,
/// nested canvases included, and leaves their objects active. A graphic on the default layer is moved to its canvas's.
class Canvas : public RectComponent {
    DECLARE_TYPE(Canvas, RectComponent);

public:
    /// Makes sure that marked layouts are rebuilt and canvases ordered in every frame of this run.
    static void StartUpdating();
    /// Does that now.
    static void UpdateAll();

    /// The outermost canvas at or above this one.
    Canvas& RootCanvas();
    /// Its own, or else its root's; may be empty.
    Ref<Camera> WorldCamera();
    void SetWorldCamera(Ref<Camera> camera) { m_worldCamera = camera; }
    int SortingOrder() const { return m_sortingOrder; }
    /// Above 0, a nested canvas is drawn after the rest of its root, higher orders last, and escapes the masks above
    /// it.
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// What its ray caster can hit, as of the last update: its own graphics, and those of nested canvases that have no
    /// ray caster.
    std::span<const Ref<Graphic>> Graphics() const { return m_graphics; }
    /// Of a root canvas: everything shown on it, back to front.
    std::span<const Ref<Graphic>> DrawingOrder() const { return m_drawingOrder; }

private:
    struct Surroundings {
        Canvas* pointedThrough;
        RectMask2D* mask;
    };
    struct Overlay {
        Canvas* canvas;
        Canvas* pointedThrough;
    };

    void OnEnable() override;
    void OnDisable() override;

    bool IsRoot() { return &RootCanvas() == this; }
    void Forget();
    void Order();
    void Collect(Object& object, Surroundings surroundings, bool isStart);

    Ref<Camera> m_worldCamera;
    int m_sortingOrder = 0;

    Ref<CanvasRenderer> m_renderer;
    std::vector<Ref<Graphic>> m_graphics;
    std::vector<Ref<Graphic>> m_drawingOrder;
    std::vector<Overlay> m_overlays;
};

}  // namespace engine
