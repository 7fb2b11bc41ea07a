#pragma once

#include "core/prelude.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/events/graphic_raycaster.h"

namespace orvex {

/// Lets the hand's ray hit the graphics of the canvas on its object. It answers no other pointer.
class VRGraphicRaycaster : public GraphicRaycaster, public IPointerEnterHandler {
    DECLARE_TYPE(VRGraphicRaycaster, GraphicRaycaster, IPointerEnterHandler);

public:
    void SetPointer(Ref<Object> pointer) { m_pointer = pointer; }

    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    /// Casts from the camera towards the pointer object instead, through any colliders.
    void RaycastPointer(const PointerEventData& event, std::vector<RaycastResult>& results);
    /// A canvas without a camera is given the player's.
    Ref<Camera> EventCamera() override;
    int SortOrderPriority() const override { return m_sortOrder; }

    Vec2 GetScreenPosition(const RaycastResult& result);
    /// Whether the hand's ray entered this canvas last.
    bool IsFocussed() const;
    void OnPointerEnter(PointerEventData& event) override;

private:
    void Cast(const Ray& ray, bool checkForBlocking, std::vector<RaycastResult>& results);

    Ref<Object> m_pointer;  ///< The laser pointer's object, which is never hit.
    int m_sortOrder = 0;
};

}  // namespace orvex
