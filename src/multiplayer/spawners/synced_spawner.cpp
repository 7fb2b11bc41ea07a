#include "multiplayer/spawners/synced_spawner.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/tween/tween_path.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit_attachment.h"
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
    if (m_networkSpawner && m_networkSpawner->IsSpawned()) return m_networkSpawner->HasStateAuthority();
    const engine::net::Runner* runner = NetworkObjectPoolManager::RunnerOf(*this);
    return runner && runner->IsServer();
}

void SyncedSpawner::Spawn(int waveId) {
    if (IsHost()) Spawner::Spawn(waveId);
}

int SyncedSpawner::StartSpawning(int waveId) { return IsHost() ? Spawner::StartSpawning(waveId) : 0; }

void SyncedSpawner::ResetState() {
    m_hasSpawnedAllFruit = m_isRunning = m_despawning = false;
    m_fruitSliced = m_numFruitSpawned = m_numBombsSpawned = 0;
    m_fruitsSkewered.clear();
    m_fruitAttachments.clear();
    DestroyAllNonLaunchedFruit();
    SpawnedFruit.clear();
}

void SyncedSpawner::Deactivate() {
    if (!m_keepFruitParented) return;
    const std::vector<Ref<Fruit>> parented = std::exchange(m_parentedFruit, {});
    for (const Ref<Fruit>& fruit : parented) {
        if (!fruit || fruit->IsSkewered()) continue;
        fruit->Owner().SetParent(nullptr);  // It must stay active to reach its pool.
        fruit->SelfDestruct();
    }
}

Routine SyncedSpawner::WaitForSecondsScaled(float delay) {
    while (delay > 0) {
        delay -= Time::Delta();
        co_await NextFrame();
    }
}

Routine SyncedSpawner::PlayShootAnimation() {
    if (IsHost() && m_networkSpawner && m_networkSpawner->IsSpawned() && !m_networkSpawner->Runner().IsResimulation()) {
        m_networkSpawner->RpcShootAnimation();
    }
    if (m_shootingSound) m_shootingSound->Play(AudioManager::Instance(), Owner().Position());
    co_await Spawner::PlayShootAnimation();
}

bool SyncedSpawner::SpawnNextFruit(int waveId) {
    if (m_numFruitSpawned >= std::ssize(m_fruitToSpawn)) return false;
    if (!m_spawnableFruit && m_spawnableFruitSequence.empty()) return false;

    const Ref<FruitConfig> config = m_fruitToSpawn[m_numFruitSpawned];
    const Vec3 position = GetNextFruitPosition();
    const Quat rotation = FromEuler(m_rotation.GetRandomValue());
    const Ref<Fruit> fruit = FruitManager::Instance ? FruitManager::Instance->SpawnFruit(
                                                          config, Fruit::SliceDirection::None, position, rotation)
                                                    : nullptr;
    if (!fruit) return false;

    fruit->WaveId = waveId;
    fruit->OnThisFruitSliced.Subscribe(this, &SyncedSpawner::OnSpawnedFruitSliced);
    fruit->OnThisFruitDestroyed.Subscribe(this, &SyncedSpawner::OnSpawnedFruitDestroyed);
    fruit->OnThisFruitSkewered.Subscribe(this, &SyncedSpawner::OnSpawnedFruitSkewered);
    if (m_fruitAttachmentTemplate) m_fruitAttachments.push_back(fruit->SetupAttachment(m_fruitAttachmentTemplate));
    if (m_fruitUnbounceableDuringSpawn) {
        fruit->SliceableObject()->m_canBeSkewered = false;
        fruit->SliceableObject()->SetCanBeDeflected(false);
    }
    PlaceSpawnedFruit(*fruit);

    if (fruit->FruitSpinner()) fruit->FruitSpinner()->Init();
    fruit->Launch();
    const Ref<SyncedFruit> synced = fruit.As<SyncedFruit>();
    OnSyncedSpawn.Raise(*this, synced.Get());
    SpawnedFruit.push_back(fruit);
    if (config->m_isBomb) ++m_numBombsSpawned;
    return ++m_numFruitSpawned < std::ssize(m_fruitToSpawn);
}

void SyncedSpawner::PlaceSpawnedFruit(Fruit& fruit) {
    if (!m_spawnStaticFruit && !m_fruitPath) return Fly(fruit);

    fruit.SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsPassive, true, 0);
    if (m_spawnStaticFruit) {
        fruit.Owner().SetParent(&SpawnTransform());
        fruit.Owner().Translate({0, -fruit.GetMeshExtentsAlongYAxis(false), 0});
        m_parentedFruit.emplace_back(fruit);
    } else if (m_entryPath) {
        Fruit* moved = &fruit;
        MoveAlong(fruit, m_entryPathPositions, false, m_entryPathDuration, m_entryPath->GetEase())
            .OnComplete([this, moved] { DoFruitPath(*moved); });
    } else {
        DoFruitPath(fruit);
    }
}

void SyncedSpawner::Fly(Fruit& fruit) {
    fruit.SetPhysicsMode(Fruit::PhysicsMode::RigidbodyPhysics, true, kFlightCollisionDelay);
    if (const Ref<SyncedFruit> synced = Ref<Fruit>(fruit).As<SyncedFruit>(); synced && synced->NetworkFruit()) {
        synced->NetworkFruit()->SetGravity(m_acceleration.GetRandomValue());
    }
    const Vec3 velocity = SpawnTransform().TransformDirection(m_velocity.GetRandomValue());
    if (velocity != kZero && fruit.Rigidbody()) fruit.Rigidbody()->AddForce(velocity, ForceMode::Impulse);
}

Vec3 SyncedSpawnerBasket::GetNextFruitPosition() {
    for (const Ref<Object>& point : m_spawnPoints) {
        if (!point || std::ranges::find(m_usedTransforms, point) != m_usedTransforms.end()) continue;
        m_usedTransforms.push_back(point);
        return point->Position() + m_positionOffset.GetRandomValue();
    }
    return Spawner::GetNextFruitPosition();
}

}  // namespace orvex
