#pragma once

#include "core/locks/value_locks.h"
#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace orvex::Systems {

/// Checks from time to time whether the internet can be reached. It lives for the whole run.
class NetworkManager : public Component {
    DECLARE_TYPE(NetworkManager, Component);

public:
    static inline PerRun<Ref<NetworkManager>> Instance;
    /// Every result. While it is raised, `Connected` still gives the one before.
    static inline PerRun<Event<bool>> OnPingResultReceived;

    bool Connected() const { return m_connected; }
    /// The period and the time-out in force, in seconds.
    float CheckFrequency() const { return m_checkFrequency; }
    float TimeoutTime() const { return m_timeoutTime; }
    /// The period that a screen should lock while its online content has failed to load.
    float DefaultOfflineFrequencyCheck() const { return m_defaultOfflineFrequencyCheck; }

    /// Checks now, and then with that period.
    void SetPingPeriodically(float checkEvery);

    /// Owners lock a period in seconds, and the shortest holds. Every change of owners causes a check at once.
    FeatureLockOf<float> m_pingFrequencyFeatureLock;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLockChanged(bool isLocked);
    void OnPingResult(bool success);

    float m_defaultFrequencyCheck = 60;
    float m_defaultOfflineFrequencyCheck = 5;
    RangedFloat m_timeoutRange{0.5f, 5};
    bool m_connected = false;
    float m_checkFrequency = 0;
    float m_timeoutTime = 0;
    RoutineHandle m_checking;
};

}  // namespace orvex::Systems
