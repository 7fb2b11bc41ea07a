/*
 * Turns a pointer position into a ray from the event camera and tests it against each graphic of
 * the canvas. Colliders may first shorten the ray's reach, and graphics at or beyond that reach
 * are dropped. Hits are appended in the canvas's own order; the event system sorts them later by
 * surface and depth.
 */
#include "engine/ui/events/graphic_raycaster.h"

#include "engine/physics/physics.h"
#include "engine/render/components/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

DESCRIBE_TYPE(GraphicRaycaster) {
    FIELD(m_ignoreReversedGraphics);
    FIELD(m_blockingObjects);
    FIELD(m_blockingMask);
}

Ref<Canvas> GraphicRaycaster::Canvas() const {
    // The canvas is looked up again for as long as none has been found.
    if (!m_canvas) m_canvas = GetComponent<engine::Canvas>();
    return m_canvas;
}

Ref<Camera> GraphicRaycaster::EventCamera() {
    const Ref<Camera> camera = Canvas() ? Canvas()->WorldCamera() : nullptr;
    return camera ? camera : Camera::Main();
}

// Nested canvases share the id of their root, because a graphic's depth counts within the root
// canvas and can be compared across them.
EntityId GraphicRaycaster::Surface() const { return Canvas() ? Canvas()->RootCanvas().Id() : 0; }

void GraphicRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(event.position);
    CastAtGraphics(ray, BlockingDistance(ray, *camera), *camera, nullptr, results);
}

float GraphicRaycaster::BlockingDistance(const Ray& ray, const Camera& camera) const {
    // Infinity means that nothing blocks, so the reach test then rejects no graphic at a finite
    // distance.
    if (m_blockingObjects != BlockingObjects::ThreeD && m_blockingObjects != BlockingObjects::All) return kInfinity;
    const auto hit = Physics::Raycast(ray, camera.FarPlane(), m_blockingMask);
    return hit ? hit->distance : kInfinity;
}

void GraphicRaycaster::CastAtGraphics(const Ray& ray, float reach, const Camera& camera, const Object* ignored,
                                      std::vector<RaycastResult>& results) {
    if (!Canvas() || !Canvas()->IsActiveAndEnabled()) return;
    for (const Ref<Graphic>& graphic : Canvas()->Graphics()) {
        if (!graphic || !graphic->IsRaycastTarget() || graphic->Depth() == -1 || &graphic->Owner() == ignored) continue;
        const auto point = graphic->Rectangle().Intersect(ray);
        if (!point || graphic->IsMaskedAt(*point)) continue;
        // A graphic is seen from the front when the ray runs along its forward axis; one that is
        // edge-on counts as reversed.
        if (m_ignoreReversedGraphics && Dot(ray.direction, graphic->Owner().Forward()) <= 0) continue;
        const float distance = Distance(ray.origin, *point);
        // A collider at the very distance of a graphic hides it: with a reach of 4, a hit at 4 is
        // dropped and one at 3.9 stays. The second test drops points behind the camera or level
        // with it.
        if (distance >= reach || Dot(*point - camera.Owner().Position(), camera.Owner().Forward()) <= 0) continue;
        results.push_back({.object = graphic->Owner(),
                           .raycaster = this,
                           .distance = distance,
                           .index = static_cast<int>(results.size()),
                           .depth = graphic->Depth(),
                           .worldPosition = *point});
    }
}

}  // namespace engine
