#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/events/raycaster.h"

namespace orvex {

/// Lets the hand's ray hit colliders that the player's camera can see.
class VRPhysicsRaycaster : public Raycaster {
    DECLARE_TYPE(VRPhysicsRaycaster, Raycaster);

public:
    static constexpr LayerMask NoEventMaskSet = LayerMask::Everything();

    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    void Spherecast(const PointerEventData& event, std::vector<RaycastResult>& results, float radius);
    Ref<Camera> EventCamera() override;
    int SortOrderPriority() const override { return m_sortOrder; }
    /// The camera's.
    int Depth();

    LayerMask EventMask() const { return m_eventMask; }
    void SetEventMask(LayerMask mask) { m_eventMask = mask; }
    LayerMask FinalEventMask();
    Vec2 GetScreenPos(Vec3 worldPosition);

private:
    /// With a radius of 0, a ray.
    void Cast(const PointerEventData& event, float radius, std::vector<RaycastResult>& results);

    int m_sortOrder = 0;
    LayerMask m_eventMask = NoEventMaskSet;
    std::array<RaycastHit, 32> m_raycastHits;
};

}  // namespace orvex
