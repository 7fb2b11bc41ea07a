/*
 * Keeps a group of spawners stocked with grabbables by checking them at a fixed interval. OnFrame
 * counts down to SpawnIfNoValidObjectInVolume, which either clears the group when the player is
 * out of range or lets Refill top it up. If so configured, the start of a game countdown empties
 * the spawners, and m_isInGame then suspends the checks.
 */
#include "player/grabbing/grabbable_spawner.h"

#include <algorithm>

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "core/pools/pooled_object_spawner.h"
#include "engine/math/random.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(GrabbableSpawner) {
    FIELD(m_spawners);
    FIELD(m_respawnCheckFrequency);
    FIELD(m_keepAllSpawnersFull);
    FIELD(m_disableSpawnedGrabbablesDuringGameplay);
    FIELD(m_onlyKeepSpawnedInRadius);
    FIELD(m_spawnedRadius);
    OPERATION(RespawnAll);
}

void GrabbableSpawner::OnCreate() {
    m_waitTime = m_respawnCheckFrequency;
    // The loops below use the spawners without null checks, so empty entries must go first.
    std::erase(m_spawners, nullptr);
}

void GrabbableSpawner::OnEnable() {
    if (!m_disableSpawnedGrabbablesDuringGameplay) return;
    GameEvent::AddEventTypeCallback<GameEventGameCountdownStarted>(this, &GrabbableSpawner::OnCountdownStarted);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &GrabbableSpawner::OnGameOver);
}

void GrabbableSpawner::OnDisable() {
    // Events are not received while disabled, so a flag left set could block refilling after the
    // next enable.
    m_isInGame = false;
    if (!m_disableSpawnedGrabbablesDuringGameplay) return;
    GameEvent::RemoveEventTypeCallback<GameEventGameCountdownStarted>(this, &GrabbableSpawner::OnCountdownStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &GrabbableSpawner::OnGameOver);
}

void GrabbableSpawner::OnCountdownStarted() {
    ClearAll(false);
    m_isInGame = true;
}

void GrabbableSpawner::OnFrame() {
    if (m_isInGame) return;
    m_waitTime -= Time::Delta();
    if (m_waitTime >= 0) return;
    m_waitTime = m_respawnCheckFrequency;
    SpawnIfNoValidObjectInVolume();
}

// Acts at once and replaces what is there, without the interval, range and game checks of the
// regular path.
void GrabbableSpawner::RespawnAll() {
    for (const Ref<PooledObjectSpawner>& spawner : m_spawners) {
        spawner->Clear();
        spawner->SpawnObject(false, true);
    }
}

void GrabbableSpawner::SpawnIfNoValidObjectInVolume() {
    if (m_spawners.empty()) return Logging::LogError("No spawners configured, GrabbableSpawner will do nothing.", this);

    if (m_onlyKeepSpawnedInRadius) {
        if (!Player::Instance) return;
        if (DistanceSquared(Player::Instance->Owner().Position(), Owner().Position()) > Square(m_spawnedRadius)) {
            // The flag limits this to one clearing per departure. With a radius of 3, a player 4 m
            // away gives 16 > 9 and clears the group; later checks find the flag false.
            if (m_hasSpawnedGrabbable) ClearAll(true);
            return;
        }
    }
    Refill();
}

void GrabbableSpawner::Refill() {
    const auto isOffering = [](const Ref<PooledObjectSpawner>& spawner) {
        return spawner->SpawnedGrabbable() != nullptr;
    };
    // Either fills each spawner that has no bound object, or, when no spawner offers a grabbable,
    // fills a single random one. The caller has already ruled out an empty list, which the random
    // index relies on.
    if (m_keepAllSpawnersFull) {
        for (const Ref<PooledObjectSpawner>& spawner : m_spawners) {
            if (!spawner->HasBoundObject()) spawner->SpawnObject(false, true);
        }
    } else if (std::ranges::any_of(m_spawners, isOffering)) {
        return;
    } else {
        m_spawners[GlobalRandom().Range(0, static_cast<int>(m_spawners.size()))]->SpawnObject(false, true);
    }
    m_hasSpawnedGrabbable = true;
}

void GrabbableSpawner::ClearAll(bool showEffects) {
    for (const Ref<PooledObjectSpawner>& spawner : m_spawners) {
        if (!spawner->HasBoundObject()) continue;
        // Comes before Clear, while the object is still bound to its spawner.
        if (showEffects) spawner->SpawnEffects();
        spawner->Clear();
    }
    m_hasSpawnedGrabbable = false;
}

}  // namespace orvex
