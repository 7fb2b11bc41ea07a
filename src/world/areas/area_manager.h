#pragma once

#include <vector>

#include "core/types/area_type.h"
#include "engine/scene/component.h"
#include "platform/game_status.h"

namespace orvex {

class AreaTriggerCollider;

using AreaEvent = EventList<AreaType>;

/// Knows which area of the hub the player is in: that of the volume entered last, of those not yet left.
class AreaManager : public Component, public Platform::IAreaStatus {
    DECLARE_TYPE(AreaManager, Component, Platform::IAreaStatus);

public:
    using AreaType = orvex::AreaType;

    /// Set when it starts.
    static inline PerRun<Ref<AreaManager>> Instance;
    static inline PerRun<Event<>> OnIntitialized;
    static inline PerRun<Event<AreaType>> OnAreaUnlocked;
    static inline PerRun<Event<AreaType>> OnAreaEntered;
    /// Raised while that area is still the current one.
    static inline PerRun<Event<AreaType>> OnAreaExited;

    /// Needs no manager.
    static bool IsUnlocked(AreaType area);

    AreaType CurrentArea() const override { return m_currentArea; }
    float TimeEnteredArea() const override { return m_timeEnteredArea; }

    void OnAreaEnter(AreaTriggerCollider& areaCollider);
    void OnAreaExit(AreaTriggerCollider& areaCollider);
    void EnterArea(AreaType areaEntered);
    void UnlockArea(AreaType type);

private:
    void OnStart() override;
    void EnterLatestVolume();

    AreaEvent m_onAreaEnterEvent;
    AreaEvent m_onAreaExitEvent;

    AreaType m_currentArea = AreaType::Unknown;
    float m_timeEnteredArea = 0;
    std::vector<Ref<AreaTriggerCollider>> m_areaPath;  ///< A volume is here once for each collider inside it.
};

}  // namespace orvex
