/*
 * Makes fruit for a wave, follows their events, throws them and keeps wave time. SpawnFruit
 * subscribes through Watch and lists the fruit in SpawnedFruit, and HandleKilledFruit undoes both,
 * by default when the fruit's end is raised. A derived class that overrides OnCreate or OnDestroy
 * has to call the one here, or the pause callback is not added or removed.
 */
#include "game/spawning/spawner_base.h"

#include "core/events/flow_events.h"
#include "engine/animation/tween/tweens.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(SpawnerBase) {
    FIELD(m_spawnFrom);
    FIELD(m_velocity);
    FIELD(m_acceleration);
    FIELD(m_positionOffset);
    FIELD(m_hierarchyPositionOffset);
    FIELD(m_rotation);
    FIELD(m_scale);
}

// OnGamePaused is virtual, so this pointer to the base's member reaches a derived class's
// override.
void SpawnerBase::OnCreate() { GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &SpawnerBase::OnGamePaused); }

void SpawnerBase::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &SpawnerBase::OnGamePaused);
}

Ref<Fruit> SpawnerBase::SpawnFruit(const Ref<FruitConfig>& config, int waveId) {
    const Ref<Fruit> fruit = FruitManager::Instance ? FruitManager::Instance->SpawnFruit(config) : nullptr;
    if (!fruit) return nullptr;

    Watch(*fruit);
    Object& object = fruit->Owner();
    object.SetLocalScale(object.LocalScale() * m_scale.GetRandomValue());
    object.SetEuler(m_rotation.GetRandomValue());
    object.SetPosition(GetNextFruitPosition());
    fruit->FruitPhysics()->Acceleration = m_acceleration.GetRandomValue();
    fruit->WaveId = waveId;
    SpawnedFruit.push_back(fruit);
    return fruit;
}

// Each subscription made here needs its counterpart in HandleKilledFruit.
void SpawnerBase::Watch(Fruit& fruit) {
    fruit.OnThisFruitSliced.Subscribe(this, &SpawnerBase::OnSpawnedFruitSliced);
    fruit.OnThisFruitDestroyed.Subscribe(this, &SpawnerBase::OnSpawnedFruitDestroyed);
    fruit.OnThisFruitSkewered.Subscribe(this, &SpawnerBase::OnSpawnedFruitSkewered);
}

void SpawnerBase::Throw(Fruit& fruit) const {
    fruit.SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsActive, true, 0);
    // Turns the velocity from the spawn point's axes to the world's: {0, 1, 0} from a point lying
    // on its side throws sideways.
    fruit.FruitPhysics()->Velocity = SpawnTransform().TransformDirection(m_velocity.GetRandomValue());
}

void SpawnerBase::HandleKilledFruit(Fruit& fruit) {
    // This shortens SpawnedFruit, so a range loop over that list must not call this method.
    std::erase(SpawnedFruit, &fruit);
    Tweens::Kill(fruit.Owner());
    fruit.OnThisFruitSliced.UnsubscribeAll(this);
    fruit.OnThisFruitDestroyed.UnsubscribeAll(this);
    fruit.OnThisFruitSkewered.UnsubscribeAll(this);
}

Vec3 SpawnerBase::GetNextFruitPosition() { return SpawnTransform().Position() + m_positionOffset.GetRandomValue(); }

float SpawnerBase::WaveDelta() const {
    // A frame of 0.02 at a wave scale of 0.5 counts as 0.01. With a manager, m_isPaused plays no
    // part here.
    if (WaveManager::Instance) return Time::Delta() * WaveManager::Instance->WaveDTScale();
    return m_isPaused ? 0 : Time::Delta();
}

Routine SpawnerBase::WaitForSecondsScaled(float delay) {
    // A delay of 0.05 at 0.02 a frame takes three frames, and the 0.01 overshot is not carried
    // over.
    while (delay > 0) {
        delay -= WaveDelta();
        co_await NextFrame();
    }
}

void SpawnerBase::OnGamePaused(const GameEventGamePaused& event) {
    m_isPaused = event.m_isPaused;
    for (const Ref<Fruit>& fruit : SpawnedFruit) {
        if (fruit) m_isPaused ? Tweens::Pause(fruit->Owner()) : Tweens::Resume(fruit->Owner());
    }
}

}  // namespace orvex
