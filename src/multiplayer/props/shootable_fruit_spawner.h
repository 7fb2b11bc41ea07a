#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace engine {
class AuthoredTween;
}

namespace orvex {

class NetworkEnvironmentHit;
class SyncedSpawner;

/// A fruit-throwing station of a session. The host runs its cycle, which every device follows from the replicated
/// state: a start animation, a spell of shooting through its synced spawners as long as the live fruit stay under
/// the cap, an end animation and a cool-down, after which it waits again with its hit target re-armed.
class ShootableFruitSpawner : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(ShootableFruitSpawner, NetworkBehaviour);

public:
    enum class State : std::int32_t { Waiting, ShootingStartSequence, Shooting, ShootingEndSequence, CoolingDown };

    engine::net::Networked<State> CurrentState{this, State::Waiting};  // word 0

    /// On the host: starts a cycle. For scene events, such as the station's target being hit.
    void StartShooting();

private:
    void OnNetworkSpawned() override;
    void OnNetworkTick() override;

    void EnterState(State state);
    void StartShootingSpawners();
    /// On the host: moves to `next` after `delay` game seconds.
    Routine WaitForDelayBeforeChangingCurrentState(float delay, State next);
    void MoveLater(float delay, State next);
    static void Restart(const Ref<engine::AuthoredTween>& animation, const std::string& id);
    static void RewindAndRebuild(const Ref<engine::AuthoredTween>& animation);

    bool m_overrideSpawnnedLocalPosition = false;
    Vec3 m_overwrittenLocalStartPosition;
    std::vector<Ref<SyncedSpawner>> m_syncedSpawners;
    Ref<engine::AuthoredTween> m_startSequenceAnimation;  ///< Optional.
    Ref<engine::AuthoredTween> m_endSequenceAnimation;    ///< Optional.
    std::string m_startSequenceID;
    std::string m_endSequenceID;
    float m_startSequenceDuration = 1;                   ///< Seconds.
    float m_shootingSequenceDuration = 6;                ///< Seconds.
    float m_endSequenceDuration = 1;                     ///< Seconds.
    float m_coolingDownDuration = 2;                     ///< Seconds.
    Ref<NetworkEnvironmentHit> m_networkEnvironmentHit;  ///< Optional: re-armed when the station waits again.
    int m_maxActiveFruits = 20;

    State m_previousState = State::Waiting;  ///< As seen at the last tick.
    RoutineHandle m_delayedMove;
};

}  // namespace orvex
