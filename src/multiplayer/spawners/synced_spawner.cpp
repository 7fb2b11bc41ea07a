/*
 * Runs fruit waves on the host alone and reports each launch to listeners. Spawn and StartSpawning
 * turn other peers away, SpawnNextFruit creates and launches one fruit at a time, and Fly gives it
 * its physics. NetworkSpawnerFruit depends on OnSyncedSpawn for its count of live fruit. The
 * basket variant changes only where fruit appear.
 */
#include "multiplayer/spawners/synced_spawner.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/spawners/network_spawner.h"
#include "multiplayer/spawning/network_object_pool_manager.h"

namespace orvex {
namespace {

/// Seconds after its launch in which a flying fruit passes through the world.
constexpr float kFlightCollisionDelay = 0.3F;

}  // namespace

DESCRIBE_TYPE(SyncedSpawner) { FIELD(m_shootingSound); }
DESCRIBE_TYPE(SyncedSpawnerBasket) { FIELD(m_spawnPoints); }

void SyncedSpawner::OnCreate() {
    Spawner::OnCreate();
    m_networkSpawner = GetComponent<NetworkSpawner>();
}

bool SyncedSpawner::IsHost() const {
    // The spawner's own authority decides once it is on the network. Before that the runner found
    // for this object is asked, and without one the answer is no, so nothing launches outside a
    // session.
    if (m_networkSpawner && m_networkSpawner->IsSpawned()) return m_networkSpawner->HasStateAuthority();
    const engine::net::Runner* runner = NetworkObjectPoolManager::RunnerOf(*this);
    return runner && runner->IsServer();
}

void SyncedSpawner::Spawn(int waveId) {
    if (IsHost()) Spawner::Spawn(waveId);
}

int SyncedSpawner::StartSpawning(int waveId) { return IsHost() ? Spawner::StartSpawning(waveId) : 0; }

void SyncedSpawner::ResetState() { ClearRun(); }

void SyncedSpawner::Deactivate() { RemoveParentedFruit(); }

Routine SyncedSpawner::WaitForSecondsScaled(float delay) {
    // A delay of 0.05 with frames of 0.02 takes three frames, as the rest goes 0.03, 0.01, -0.01.
    // Zero or less returns without waiting for a frame.
    while (delay > 0) {
        delay -= Time::Delta();
        co_await NextFrame();
    }
}

Routine SyncedSpawner::PlayShootAnimation() {
    // A resimulated tick replays one that already ran, so announcing there would repeat the shot
    // on the other devices. IsSpawned is tested before Runner() is used.
    if (IsHost() && m_networkSpawner && m_networkSpawner->IsSpawned() && !m_networkSpawner->Runner().IsResimulation()) {
        m_networkSpawner->RpcShootAnimation();
    }
    if (m_shootingSound) m_shootingSound->Play(AudioManager::Instance(), Owner().Position());
    co_await Spawner::PlayShootAnimation();
}

bool SyncedSpawner::SpawnNextFruit(int waveId) {
    // The launched count doubles as the index of the next config: with three configs, 0 to 2 are
    // valid and 3 ends the run.
    if (m_numFruitSpawned >= std::ssize(m_fruitToSpawn)) return false;
    if (!m_spawnableFruit && m_spawnableFruitSequence.empty()) return false;

    const Ref<FruitConfig> config = m_fruitToSpawn[m_numFruitSpawned];
    const Vec3 position = GetNextFruitPosition();
    const Quat rotation = FromEuler(m_rotation.GetRandomValue());
    const Ref<Fruit> fruit = FruitManager::Instance ? FruitManager::Instance->SpawnFruit(
                                                          config, Fruit::SliceDirection::None, position, rotation)
                                                    : nullptr;
    // A failed spawn leaves before CountLaunched, so it is not counted as a launch.
    if (!fruit) return false;

    fruit->WaveId = waveId;
    Watch(*fruit);
    LaunchFruit(*fruit);
    // Listeners hear of the fruit after its launch but before it is in SpawnedFruit, so they must
    // use the argument and not the list. The cast gives null for a fruit that is not synced.
    OnSyncedSpawn.Raise(*this, fruit.As<SyncedFruit>().Get());
    SpawnedFruit.push_back(fruit);
    return CountLaunched(*config);
}

void SyncedSpawner::Fly(Fruit& fruit) {
    // The mode is set before the push, since a body that is still kinematic would ignore the
    // impulse.
    fruit.SetPhysicsMode(Fruit::PhysicsMode::RigidbodyPhysics, true, kFlightCollisionDelay);
    if (const Ref<SyncedFruit> synced = Ref<Fruit>(fruit).As<SyncedFruit>(); synced && synced->NetworkFruit()) {
        synced->NetworkFruit()->SetGravity(m_acceleration.GetRandomValue());
    }
    const Vec3 velocity = SpawnTransform().TransformDirection(m_velocity.GetRandomValue());
    // The roll is in the spawn transform's directions, so turning that transform turns the shot.
    // An impulse is divided by mass: from rest, a roll of length 6 gives speed 6 at mass 1 and 3
    // at mass 2.
    if (velocity != kZero && fruit.Rigidbody()) fruit.Rigidbody()->AddForce(velocity, ForceMode::Impulse);
}

// Each call uses up a point, so it must be called once per fruit. With three points, the first
// three calls take them in list order and the fourth falls back to the base position. Empty
// entries are skipped, and a point listed twice serves once.
Vec3 SyncedSpawnerBasket::GetNextFruitPosition() {
    for (const Ref<Object>& point : m_spawnPoints) {
        if (!point || std::ranges::find(m_usedTransforms, point) != m_usedTransforms.end()) continue;
        m_usedTransforms.push_back(point);
        return point->Position() + m_positionOffset.GetRandomValue();
    }
    return Spawner::GetNextFruitPosition();
}

}  // namespace orvex
