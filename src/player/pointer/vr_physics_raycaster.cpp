/*
 * Lets the hand's ray hit colliders and reports them as UI raycast results. Raycast and Spherecast
 * share Cast, which takes the ray from the hand's event and its reach and layers from the player's
 * camera. Without a player there is no camera, and a cast then adds nothing. Whether the hand may
 * use an object isn't asked here; VRInputModule checks that on the hit it gets.
 */
#include "player/pointer/vr_physics_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/components/camera.h"
#include "player/pointer/vr_pointer_event_data.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(VRPhysicsRaycaster) {
    FIELD(m_sortOrder);
    FIELD(m_eventMask);
}

Ref<Camera> VRPhysicsRaycaster::EventCamera() { return Player::Instance ? Player::Instance->Camera() : nullptr; }

int VRPhysicsRaycaster::Depth() {
    constexpr int kWithoutCamera = 0xFFFFFF;
    const Ref<Camera> camera = EventCamera();
    return camera ? static_cast<int>(camera->Depth()) : kWithoutCamera;
}

LayerMask VRPhysicsRaycaster::FinalEventMask() {
    const Ref<Camera> camera = EventCamera();
    // A layer must be both drawn by the camera and allowed by the field: 0110 and 0011 leave 0010.
    return camera ? camera->CullingMask() & m_eventMask : NoEventMaskSet;
}

Vec2 VRPhysicsRaycaster::GetScreenPos(Vec3 worldPosition) { return EventCamera()->WorldToScreenPoint(worldPosition); }

void VRPhysicsRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    // A radius of 0 selects the plain ray in Cast.
    Cast(event, 0, results);
}

void VRPhysicsRaycaster::Spherecast(const PointerEventData& event, std::vector<RaycastResult>& results, float radius) {
    Cast(event, radius, results);
}

void VRPhysicsRaycaster::Cast(const PointerEventData& event, float radius, std::vector<RaycastResult>& results) {
    const auto* hand = VRPointerEventDataExtensions::TryGetVRPointerEventData(event);
    const Ref<Camera> camera = EventCamera();
    if (!hand || !camera) return;

    const Ray& ray = hand->m_worldSpaceRay;
    // Counted from the ray's origin, not from the camera: planes at 0.3 and 1000 give 999.7.
    const float reach = camera->FarPlane() - camera->NearPlane();
    const auto hits = radius > 0 ? Physics::SphereCastAll(ray, radius, m_raycastHits, reach, FinalEventMask())
                                 : Physics::RaycastAll(ray, m_raycastHits, reach, FinalEventMask());
    for (const RaycastHit& hit : hits) {
        // The index is the size before the insertion, so numbering continues after results already
        // in the list.
        results.push_back({.object = hit.collider->Owner(),
                           .raycaster = this,
                           .distance = hit.distance,
                           .index = static_cast<int>(results.size()),
                           .worldPosition = hit.point,
                           .worldNormal = hit.normal});
    }
}

}  // namespace orvex
