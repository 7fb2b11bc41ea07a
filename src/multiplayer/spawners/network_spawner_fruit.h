#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace orvex {

class NetworkFruit;
class SyncedFruit;
class SyncedSpawner;

/// Decides on the host when the `SyncedSpawner` beside it runs again: by a respawn rule over its live fruit, a
/// replicated timer, and, if asked, only while players stand in a location trigger.
class NetworkSpawnerFruit : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkSpawnerFruit, NetworkBehaviour);

public:
    enum class RespawnType {
        AllFruitsDespawned,  ///< Once every fruit of the last run is gone, and the delay has passed.
        DelayOnly,           ///< Every delay, however many are alive.
        FruitDespawned,      ///< After the delay, while fewer than the most are alive.
        Manual,              ///< Never by itself.
    };

    /// The earliest tick of the next launch; not running at first.
    engine::net::Networked<engine::net::TickTimer> SpawnTimer{this};

    // For scene events; each does nothing on a client.

    void SpawnEnabled(bool enabled);
    /// A player counts once for each of its colliders inside.
    void PlayerEnteredLocationTrigger(engine::net::PlayerRef player);
    void PlayerExitLocationTrigger(engine::net::PlayerRef player);

    /// On the host, a run asked for from outside the rule, counted as one of its own: none while a run goes on or while
    /// as many fruit are alive as may be. True when it started.
    bool SpawnOnRequest();

    int ActiveFruits() const { return m_activeFruits; }

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;

    bool MayLaunch();
    void RestartTimer();
    void OnSpawnerFinished();
    void OnSyncedSpawn(SyncedSpawner& spawner, SyncedFruit* fruit);
    void OnFruitDespawned(NetworkFruit& fruit);
    void OnPlayerDisconnected(engine::net::Runner& runner, engine::net::PlayerRef player);
    void Subscribe(bool subscribe);

    bool m_spawnEnabled = true;
    float m_spawnDelay = 1;       ///< Seconds.
    float m_addedSpawnDelay = 0;  ///< Seconds: the most of a random extra.
    int m_maxActiveFruits = 1;
    bool m_spawnerFruitCoundOverride = false;  ///< Each run makes up the difference to the most.
    RespawnType m_respawnType = RespawnType::AllFruitsDespawned;
    bool m_spawningGrabbableFruits = false;
    bool m_usingLocationTrigger = false;
    bool m_grabbableAttachedToSpawner = false;
    bool m_grabbableSetRestingTime = false;
    float m_grabbableRestingTime = 0;  ///< Seconds.

    int m_activeFruits = 0;
    bool m_isSpawning = false;
    bool m_enabled = true;
    bool m_subscribed = false;
    std::vector<engine::net::PlayerRef> m_playersInLocationTrigger;
    Ref<SyncedSpawner> m_syncedSpawner;
};

}  // namespace orvex
