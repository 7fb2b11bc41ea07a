#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event_data.h"

namespace engine {

/// Finds what a pointer is over. The event system asks all the enabled ones.
class Raycaster : public Component {
    DECLARE_TYPE(Raycaster, Component);

public:
    static const std::vector<Ref<Raycaster>>& Enabled();

    /// Appends its hits.
    virtual void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) = 0;
    virtual Ref<Camera> EventCamera() = 0;
    /// The hits of a higher priority come first, however far away.
    virtual int SortOrderPriority() const { return 0; }
    /// Hits on one surface are ordered by depth rather than by distance. 0 when each hit stands alone.
    virtual EntityId Surface() const { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
