/*
 * Runs a timed cycle whose current state is replicated. The state authority writes CurrentState,
 * and each peer compares it at its network tick with the state it saw last and does the entry work
 * of a new one. The animations play on any peer, while spawning fruit and timing the next move are
 * left to the authority. From Waiting only StartShooting leads on; the other states schedule their
 * own successor.
 */
#include "multiplayer/props/shootable_fruit_spawner.h"

#include "core/logging/logging.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/net/runner.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/props/network_environment_hit.h"
#include "multiplayer/spawners/synced_spawner.h"

namespace orvex {

DESCRIBE_TYPE(ShootableFruitSpawner) {
    FIELD(m_overrideSpawnnedLocalPosition);
    FIELD(m_overwrittenLocalStartPosition);
    FIELD(m_syncedSpawners);
    FIELD(m_startSequenceAnimation);
    FIELD(m_endSequenceAnimation);
    FIELD(m_startSequenceID);
    FIELD(m_endSequenceID);
    FIELD(m_startSequenceDuration);
    FIELD(m_shootingSequenceDuration);
    FIELD(m_endSequenceDuration);
    FIELD(m_coolingDownDuration);
    FIELD(m_networkEnvironmentHit);
    FIELD(m_maxActiveFruits);
    OPERATION(StartShooting);
}

void ShootableFruitSpawner::OnNetworkSpawned() {
    // A peer that joins in the middle of a cycle also begins from Waiting, so its first tick sees
    // a difference and enters the running state.
    m_previousState = State::Waiting;
    if (HasStateAuthority()) CurrentState = State::Waiting;
    if (m_overrideSpawnnedLocalPosition) Owner().SetLocalPosition(m_overwrittenLocalStartPosition);
}

// Only writes the state; the entry work follows at the next tick. A call during the start sequence
// changes nothing, as the value is already that one.
void ShootableFruitSpawner::StartShooting() {
    if (!IsSpawned() || !HasStateAuthority()) {
        return Logging::LogError("should only be called on the server returning", this);
    }
    CurrentState = State::ShootingStartSequence;
}

void ShootableFruitSpawner::OnNetworkTick() {
    const State state = CurrentState;
    if (state != m_previousState) EnterState(state);
    // Keeps the copy read above and not CurrentState, which EnterState may already have moved on
    // when a delay is 0. The next tick then still sees that move as new.
    m_previousState = state;
}

void ShootableFruitSpawner::EnterState(State state) {
    // Each sequence first puts the other animation back, so that it does not undo the first frame of its own.
    switch (state) {
        case State::Waiting:
            if (m_networkEnvironmentHit && m_networkEnvironmentHit->IsSpawned())
                m_networkEnvironmentHit->SetEnabled(true);
            break;
        case State::ShootingStartSequence:
            RewindAndRebuild(m_endSequenceAnimation);
            // A duration of 0 skips the animation but not the state, which is left again without a
            // wait.
            if (m_startSequenceDuration > 0) Restart(m_startSequenceAnimation, m_startSequenceID);
            MoveLater(m_startSequenceDuration, State::Shooting);
            break;
        case State::Shooting:
            StartShootingSpawners();
            MoveLater(m_shootingSequenceDuration, State::ShootingEndSequence);
            break;
        case State::ShootingEndSequence:
            RewindAndRebuild(m_startSequenceAnimation);
            if (m_endSequenceDuration > 0) Restart(m_endSequenceAnimation, m_endSequenceID);
            MoveLater(m_endSequenceDuration, State::CoolingDown);
            break;
        case State::CoolingDown: MoveLater(m_coolingDownDuration, State::Waiting); break;
        default: Logging::LogError("Did not find correct state", this); break;
    }
}

void ShootableFruitSpawner::StartShootingSpawners() {
    if (!HasStateAuthority()) return;
    const Ref<FruitManager> fruit = FruitManager::Instance.Get();
    float expected = fruit ? static_cast<float>(fruit->LiveFruit().size()) : 0;
    for (const Ref<SyncedSpawner>& spawner : m_syncedSpawners) {
        const RangedInt count = spawner->FruitCount();
        // Adds the average roll of the spawner. With a cap of 20, 12 live fruit and spawners of 2
        // to 4, the sum goes 15, 18, 21: the first two spawn, and the third and those after it do
        // not.
        expected += static_cast<float>(count.m_min + count.m_max) / 2;
        if (expected >= static_cast<float>(m_maxActiveFruits)) break;
        spawner->Spawn(-1);  // Rolls its fruit, then runs.
    }
}

void ShootableFruitSpawner::MoveLater(float delay, State next) {
    if (!HasStateAuthority()) return;
    // Leaves one pending move at most, so an older delay cannot overwrite the state of a newer
    // one.
    m_delayedMove.Stop();
    m_delayedMove = StartRoutine(WaitForDelayBeforeChangingCurrentState(delay, next));
}

Routine ShootableFruitSpawner::WaitForDelayBeforeChangingCurrentState(float delay, State next) {
    if (!HasStateAuthority()) co_return;
    if (delay > 0) co_await Seconds(delay);
    if (IsSpawned()) CurrentState = next;
}

void ShootableFruitSpawner::Restart(const Ref<engine::AuthoredTween>& animation, const std::string& id) {
    if (animation) animation->RestartById(id);
}

void ShootableFruitSpawner::RewindAndRebuild(const Ref<engine::AuthoredTween>& animation) {
    if (!animation) return;
    animation->Rewind();
    animation->Kill();
}

}  // namespace orvex
