#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/math/shapes.h"
#include "engine/ui/events/pointer_event_data.h"

namespace orvex {

/// The pointer event of the hand's ray.
class VRPointerEventData : public PointerEventData {
public:
    /// A hand is never still.
    bool IsMoving() const override { return true; }
    bool CanHit(const Object& object) const { return m_layerMask.Contains(object.Layer()); }
    std::string ToString() const;

    Ray m_worldSpaceRay;
    Vec2 m_swipeStart;  ///< Where the desktop mouse was at the last press.
    LayerMask m_layerMask;
};

namespace VRPointerEventDataExtensions {

/// Null for any other pointer.
inline const VRPointerEventData* TryGetVRPointerEventData(const PointerEventData& event) {
    return dynamic_cast<const VRPointerEventData*>(&event);
}

inline bool IsVRPointer(const PointerEventData& event) { return TryGetVRPointerEventData(event) != nullptr; }

}  // namespace VRPointerEventDataExtensions
}  // namespace orvex
