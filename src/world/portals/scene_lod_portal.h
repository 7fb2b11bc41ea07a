#pragma once

#include <optional>

#include "world/areas/location_trigger_event.h"
#include "world/startup/scene_config.h"

namespace orvex {

/// The passage between two areas. Inside it both are shown; after it, the one that the player has left towards.
class SceneLODPortal : public LocationTriggerEvent {
    DECLARE_TYPE(SceneLODPortal, LocationTriggerEvent);

public:
    void OnEnter(Collider* other) override;
    void OnExit(Collider* other) override;
    /// As if something had come in.
    void Open() { OnEnter(nullptr); }

protected:
    void OnCreate() override;
    void OnDisable() override;

    bool m_useSceneLODs = false;
    Ref<Collider> m_playerCollider;

private:
    bool IsIgnoringTeleport() const;
    void Run(Routine routine);
    Routine EnterRoutine();
    Routine ExitRoutine(AreaType area);
    void HoldProcessor(bool hold);

    AreaType m_areaTypeA = AreaType::Unknown;  ///< On its forward side.
    AreaType m_areaTypeB = AreaType::Unknown;
    // Whether both areas stay shown after leaving towards that side.
    bool m_useMergedLODWithA = false;
    bool m_useMergedLODWithB = false;
    float m_exitSceneLODDelay = 0;
    bool m_allowLODSwitchingDuringTeleport = false;

    std::optional<AreaLODData> m_mergedLod;

    /// Counts the switches that any portal has begun, so that a late exit gives way to a newer one.
    static inline PerRun<int> s_switches;
};

}  // namespace orvex
