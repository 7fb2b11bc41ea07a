/*
 * Launches runs of the SyncedSpawner beside it and keeps count of the fruit they leave alive. On
 * each network tick the state authority asks MayLaunch, raises m_isSpawning and calls Spawn. The
 * spawner's events then come back: each launched fruit raises m_activeFruits, the end of the run
 * lowers the flag, and each despawn lowers the count and may restart SpawnTimer. The count and the
 * flag live only where Subscribe(true) ran, which is the authority, so they mean nothing on a
 * client.
 */
#include "multiplayer/spawners/network_spawner_fruit.h"

#include "core/logging/logging.h"
#include "engine/net/runner.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/spawners/synced_spawner.h"

namespace orvex {

using engine::net::PlayerRef;

DESCRIBE_TYPE(NetworkSpawnerFruit) {
    FIELD(m_spawnEnabled);
    FIELD(m_spawnDelay);
    FIELD(m_addedSpawnDelay);
    FIELD(m_maxActiveFruits);
    FIELD(m_spawnerFruitCoundOverride);
    FIELD(m_respawnType);
    FIELD(m_spawningGrabbableFruits);
    FIELD(m_usingLocationTrigger);
    FIELD(m_grabbableAttachedToSpawner);
    FIELD(m_grabbableSetRestingTime);
    FIELD(m_grabbableRestingTime);
    OPERATION(SpawnEnabled);
    // The scene's event passes a plain int, which is wrapped in a PlayerRef before the typed
    // method sees it.
    OPERATION_AS("PlayerEnteredLocationTrigger",
                 [](NetworkSpawnerFruit& self, int player) { self.PlayerEnteredLocationTrigger({player}); });
    OPERATION_AS("PlayerExitLocationTrigger",
                 [](NetworkSpawnerFruit& self, int player) { self.PlayerExitLocationTrigger({player}); });
}

void NetworkSpawnerFruit::OnCreate() { m_syncedSpawner = GetComponent<SyncedSpawner>(); }

void NetworkSpawnerFruit::OnNetworkSpawned() {
    m_enabled = true;
    // Without authority nothing is subscribed, so there m_activeFruits stays 0 and ActiveFruits()
    // tells nothing about the real number.
    if (HasStateAuthority()) Subscribe(true);
}

void NetworkSpawnerFruit::OnNetworkDespawned(bool /*hasState*/) {
    m_enabled = false;
    Subscribe(false);
}

void NetworkSpawnerFruit::Subscribe(bool subscribe) {
    // Repeated calls do nothing, so a despawn may unsubscribe without asking whether this peer
    // ever subscribed, and no handler is registered twice.
    if (subscribe == m_subscribed || !m_syncedSpawner) return;
    m_subscribed = subscribe;
    if (subscribe) {
        m_syncedSpawner->OnSyncedSpawn.Subscribe(this, &NetworkSpawnerFruit::OnSyncedSpawn);
        m_syncedSpawner->OnSpawnerFinished.Subscribe(this, &NetworkSpawnerFruit::OnSpawnerFinished);
        ServerManager::OnPlayerDisconnected->Subscribe(this, &NetworkSpawnerFruit::OnPlayerDisconnected);
    } else {
        m_syncedSpawner->OnSyncedSpawn.Unsubscribe(this, &NetworkSpawnerFruit::OnSyncedSpawn);
        m_syncedSpawner->OnSpawnerFinished.Unsubscribe(this, &NetworkSpawnerFruit::OnSpawnerFinished);
        ServerManager::OnPlayerDisconnected->Unsubscribe(this, &NetworkSpawnerFruit::OnPlayerDisconnected);
    }
}

void NetworkSpawnerFruit::OnNetworkTick() {
    if (!HasStateAuthority() || !m_syncedSpawner || !MayLaunch()) return;
    if (m_spawnerFruitCoundOverride) {
        // The run is sized to fill the gap exactly: with a most of 5 and 3 alive, both bounds
        // become 2, so the roll can only give 2.
        const int missing = m_maxActiveFruits - m_activeFruits;
        m_syncedSpawner->SetFruitCount({missing, missing});
    }
    // The flag goes up before Spawn because OnSpawnerFinished lowers it. Set afterwards, it would
    // stay up for good if a run ended inside the call, and MayLaunch would refuse from then on.
    m_isSpawning = true;
    m_syncedSpawner->Spawn(0);
}

bool NetworkSpawnerFruit::SpawnOnRequest() {
    // Neither the timer, m_spawnEnabled nor the location trigger is consulted here. Only a run in
    // progress or a full count refuses the request.
    if (!IsSpawned() || !HasStateAuthority() || !m_syncedSpawner) return false;
    if (m_isSpawning || m_activeFruits >= m_maxActiveFruits) return false;
    m_isSpawning = true;
    m_syncedSpawner->Spawn(0);
    return true;
}

// Not a pure question: under DelayOnly a yes also restarts the timer. Call it once per tick, last
// among the conditions, and launch whenever it returns true.
bool NetworkSpawnerFruit::MayLaunch() {
    if (m_respawnType == RespawnType::Manual || !m_spawnEnabled || m_isSpawning) return false;
    const engine::net::TickTimer timer = SpawnTimer;
    // A timer that was never started does not hold anything back, so the first launch needs no
    // delay.
    if (timer.IsRunning() && !timer.Expired(Runner().CurrentTick())) return false;
    if (m_usingLocationTrigger && m_playersInLocationTrigger.empty()) return false;
    switch (m_respawnType) {
        case RespawnType::AllFruitsDespawned: return m_activeFruits == 0;
        case RespawnType::FruitDespawned: return m_activeFruits < m_maxActiveFruits;
        // No despawn restarts the timer under this rule, so it is restarted at launch. Otherwise
        // the expired timer would allow a new run as soon as the last one finished.
        case RespawnType::DelayOnly: RestartTimer(); return true;
        default: return false;
    }
}

void NetworkSpawnerFruit::RestartTimer() {
    // With a delay of 1 and an added delay of 2, the wait falls between 1 and 3 seconds, rolled
    // anew at each restart.
    const float seconds = m_spawnDelay + RandomRange(0.0F, m_addedSpawnDelay);
    SpawnTimer = engine::net::TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), seconds);
}

void NetworkSpawnerFruit::OnSpawnerFinished() { m_isSpawning = false; }

void NetworkSpawnerFruit::OnSyncedSpawn(SyncedSpawner& /*spawner*/, SyncedFruit* fruit) {
    if (!fruit || !fruit->NetworkFruit()) return;
    fruit->NetworkFruit()->OnDespawned.Subscribe(this, &NetworkSpawnerFruit::OnFruitDespawned);
    // Counted before the grabbable checks, so their early returns cannot leave a live fruit out. A
    // fruit without a NetworkFruit is not counted, since its despawn could not be heard either.
    ++m_activeFruits;
    const Ref<NetworkGrabbable> grabbable = fruit->NetworkGrabbable();
    if (!m_spawningGrabbableFruits || !grabbable) return;
    if (!grabbable->IsSpawned()) {
        Logging::LogError("grabbable fruit is not yet valid");
        return;
    }
    grabbable->AttachedToSpawner = m_grabbableAttachedToSpawner;
    if (m_grabbableSetRestingTime) grabbable->RestingTimeBeforeRecycle = m_grabbableRestingTime;
}

void NetworkSpawnerFruit::OnFruitDespawned(NetworkFruit& fruit) {
    // The subscription belongs to one life of the fruit. Left in place, a reused object would be
    // subscribed again at its next launch and lower the count twice.
    fruit.OnDespawned.Unsubscribe(this, &NetworkSpawnerFruit::OnFruitDespawned);
    // Lowered before the check below, so the count stays right for fruit that outlive this
    // spawner's time on the network.
    --m_activeFruits;
    if (!m_enabled || !IsSpawned()) return;
    const bool below = m_respawnType == RespawnType::FruitDespawned && m_activeFruits < m_maxActiveFruits;
    const bool none = m_respawnType == RespawnType::AllFruitsDespawned && m_activeFruits <= 0;
    // Each qualifying despawn starts the wait afresh. Under FruitDespawned with a delay of 1
    // second, fruit lost at 0 and at 0.5 seconds give a launch at 1.5, not at 1.
    if (below || none) RestartTimer();
}

void NetworkSpawnerFruit::SpawnEnabled(bool enabled) {
    // Only MayLaunch reads the flag, so switching it off prevents the next launch by rule but does
    // not stop a run in progress.
    if (IsSpawned() && HasStateAuthority()) m_spawnEnabled = enabled;
}

void NetworkSpawnerFruit::PlayerEnteredLocationTrigger(PlayerRef player) {
    // Duplicates are kept on purpose of the count: two colliders of one player make two entries,
    // and one exit removes one, so the trigger still holds that player.
    if (IsSpawned() && HasStateAuthority()) m_playersInLocationTrigger.push_back(player);
}

void NetworkSpawnerFruit::PlayerExitLocationTrigger(PlayerRef player) {
    if (!IsSpawned() || !HasStateAuthority()) return;
    if (const auto found = std::ranges::find(m_playersInLocationTrigger, player);
        found != m_playersInLocationTrigger.end()) {
        m_playersInLocationTrigger.erase(found);
    }
}

void NetworkSpawnerFruit::OnPlayerDisconnected(engine::net::Runner& /*runner*/, PlayerRef player) {
    PlayerExitLocationTrigger(player);
}

}  // namespace orvex
