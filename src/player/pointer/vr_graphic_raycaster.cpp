/*
 * Turns a ray into hits on the graphics of one canvas. Raycast uses the hand's world ray and lets
 * colliders block it, while RaycastPointer builds a ray from the camera; both end in Cast, which
 * needs an event camera and adds nothing without one.
 */
#include "player/pointer/vr_graphic_raycaster.h"

#include <algorithm>

#include "core/logging/logging.h"
#include "engine/render/components/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

Ref<VRInputModule> CurrentHandModule() {
    const auto system = EventSystem::Current();
    return system ? system->CurrentInputModule().As<VRInputModule>() : nullptr;
}

}  // namespace

DESCRIBE_TYPE(VRGraphicRaycaster) {
    FIELD(m_pointer);
    FIELD(m_sortOrder);
}

Ref<Camera> VRGraphicRaycaster::EventCamera() {
    if (!Canvas()) return nullptr;
    // Assigned on first need and then kept. The main camera serves only while there is no player.
    if (!Canvas()->WorldCamera())
        Canvas()->SetWorldCamera(Player::Instance ? Player::Instance->Camera() : Camera::Main());
    const Ref<Camera> camera = Canvas()->WorldCamera();
    if (!camera) Logging::LogError("Canvas.worldCamera still equal to null after trying to assign it", this);
    return camera;
}

void VRGraphicRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    const auto* hand = VRPointerEventDataExtensions::TryGetVRPointerEventData(event);
    // An event that isn't a hand's leaves the results untouched, as does a canvas the hand may not
    // hit.
    if (hand && hand->CanHit(Owner())) Cast(hand->m_worldSpaceRay, true, results);
}

void VRGraphicRaycaster::RaycastPointer(const PointerEventData& /*event*/, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = m_pointer && m_pointer->IsActive() ? EventCamera() : nullptr;
    if (!camera) return;
    const Vec3 eye = camera->Owner().Position();
    Cast({eye, Normalized(m_pointer->Position() - eye)}, false, results);
}

void VRGraphicRaycaster::Cast(const Ray& ray, bool checkForBlocking, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = EventCamera();
    if (!camera) return;
    CastAtGraphics(ray, checkForBlocking ? BlockingDistance(ray, *camera) : kInfinity, *camera, m_pointer.Get(),
                   results);
    // Lower depth comes first and the index settles ties: (2, 0), (1, 5), (1, 3) becomes (1, 3),
    // (1, 5), (2, 0).
    std::ranges::sort(results, {}, [](const RaycastResult& result) { return std::pair(result.depth, result.index); });
}

// The camera isn't checked, so pass a hit from a cast, which had one.
Vec2 VRGraphicRaycaster::GetScreenPosition(const RaycastResult& result) {
    return EventCamera()->WorldToScreenPoint(result.worldPosition);
}

bool VRGraphicRaycaster::IsFocussed() const {
    const auto module = CurrentHandModule();
    return module && module->m_activeGraphicRaycaster == this;
}

void VRGraphicRaycaster::OnPointerEnter(PointerEventData& event) {
    const auto module = CurrentHandModule();
    // The module holds a single raycaster, so entering this canvas takes the focus from the one
    // before.
    if (module && VRPointerEventDataExtensions::IsVRPointer(event)) module->m_activeGraphicRaycaster = this;
}

}  // namespace orvex
