/*
 * Rebuilds, in the layout stage, the back-to-front list of graphics on each enabled root canvas.
 * UpdateAll settles graphics and layouts first, then empties the old lists, then lets each root
 * walk its objects through Collect. The walk writes depth and mask into the graphics and fills two
 * lists: the root's drawing order, and the hit list of the canvas whose ray caster answers for
 * them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/graphics/canvas_renderer.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {
namespace {

struct Canvases {
    Canvases() { Runtime::AddSystem(Stage::Layout, &Canvas::UpdateAll); }

    std::vector<Ref<Canvas>> enabled;
};

PerRun<Canvases> canvases;

}  // namespace

DESCRIBE_TYPE(Canvas) {
    FIELD(m_worldCamera);
    FIELD(m_sortingOrder);
}

// The access is the point: making Canvases registers UpdateAll.
void Canvas::StartUpdating() { *canvases; }

void Canvas::UpdateAll() {
    Graphic::SettleMarked();
    LayoutRebuilder::RebuildMarked();
    // All canvases forget before one is ordered, since a root also fills the lists of its nested
    // canvases.
    for (const Ref<Canvas>& canvas : canvases->enabled) canvas->Forget();
    for (const Ref<Canvas>& canvas : canvases->enabled) {
        if (canvas->IsRoot()) canvas->Order();
    }
}

void Canvas::OnEnable() { canvases->enabled.emplace_back(this); }

void Canvas::OnDisable() {
    std::erase(canvases->enabled, Ref<Canvas>(this));
    Forget();
}

Canvas& Canvas::RootCanvas() {
    const Object* parent = Owner().Parent();
    // The search starts at the parent, as it would otherwise find this canvas itself.
    const auto outer = parent ? parent->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    return outer ? outer->RootCanvas() : *this;
}

Ref<Camera> Canvas::WorldCamera() { return m_worldCamera ? m_worldCamera : RootCanvas().m_worldCamera; }

void Canvas::Forget() {
    for (const Ref<Graphic>& graphic : m_drawingOrder) {
        // A depth of -1 marks a graphic that is in no drawing order. The reference may have
        // emptied since the last update.
        if (graphic) graphic->m_depth = -1;
    }
    m_drawingOrder.clear();
    m_graphics.clear();
}

void Canvas::Order() {
    if (!m_renderer) m_renderer = GetComponent<CanvasRenderer>();
    if (!m_renderer) m_renderer = Owner().AddComponent<CanvasRenderer>();
    Collect(Owner(), {.pointedThrough = this, .mask = nullptr}, true);
    // Collecting an overlay may add further ones, so the lowest is sought anew each time. Among
    // equals the first found goes first: orders 5, 2, 5 are drawn as 2, then the 5s as they came.
    while (!m_overlays.empty()) {
        const auto lowest = std::ranges::min_element(
            m_overlays, {}, [](const Overlay& overlay) { return overlay.canvas->m_sortingOrder; });
        const Overlay overlay = *lowest;
        m_overlays.erase(lowest);
        Collect(overlay.canvas->Owner(), {.pointedThrough = overlay.pointedThrough, .mask = nullptr}, true);
    }
}

// Runs on the root, whose drawing order it extends. `isStart` keeps the starting object's own
// canvas from counting as nested, which would queue an overlay again without end.
void Canvas::Collect(Object& object, Surroundings surroundings, bool isStart) {
    if (const auto nested = object.GetComponent<Canvas>(); nested && !isStart) {
        if (!nested->IsEnabled()) return;
        if (object.GetComponent<GraphicRaycaster>()) surroundings.pointedThrough = nested.Get();
        if (nested->m_sortingOrder > 0) return m_overlays.push_back({nested.Get(), surroundings.pointedThrough});
    }

    RectMask2D* maskOfChildren = surroundings.mask;
    for (Component* component : object.Components()) {
        if (!component->IsEnabled()) continue;
        if (auto* graphic = Cast<Graphic>(component); graphic && graphic->BelongsOnCanvas()) {
            // The depth is the index in the drawing order: the third graphic gets 2.
            graphic->m_depth = static_cast<int>(m_drawingOrder.size());
            if (const int layer = surroundings.pointedThrough->Owner().Layer(); object.Layer() == 0 && layer != 0) {
                object.SetLayer(layer);
            }
            // A mask clips the children of its object, not a graphic beside it, which keeps the
            // outer mask.
            graphic->m_mask = surroundings.mask;
            m_drawingOrder.emplace_back(graphic);
            surroundings.pointedThrough->m_graphics.emplace_back(graphic);
        } else if (auto* mask = Cast<RectMask2D>(component)) {
            // Updated before the children are visited, so outer masks come before the ones inside
            // them.
            mask->Update(surroundings.mask);
            maskOfChildren = mask;
        }
    }
    for (Object* child : object.Children()) {
        if (child->IsActive()) Collect(*child, {surroundings.pointedThrough, maskOfChildren}, false);
    }
}

}  // namespace engine
