/*
 * Feeds queued requests to one coroutine, which pops them in turn, plays the shoot animation, then
 * spawns, throws and launches the fruit. IsRunning keeps a second routine from starting while one
 * is at work.
 */
#include "game/spawning/spawner_queued.h"

#include "core/collections/list_operations.h"
#include "engine/animation/clips/clip_player.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(SpawnerQueued) {
    FIELD(m_animation);
    FIELD(m_shootAnimDelay);
    FIELD(m_delayBetweenFruit);
}

void SpawnerQueued::OnDisable() {
    // If only the component was disabled, the flag stays set.
    if (!Owner().IsActive()) IsRunning = false;  // Its routine has gone with the object.
}

void SpawnerQueued::Spawn(const SpawnData& data, bool nextInLine) {
    m_spawnQueue.insert(nextInLine ? m_spawnQueue.begin() : m_spawnQueue.end(), data);
    StartQueue();
}

void SpawnerQueued::StartQueue() {
    if (IsRunning) return;
    Owner().SetActive(true);
    StartRoutine(SpawnFruitRoutine());
}

void SpawnerQueued::Stop() {
    StopAllRoutines();
    m_spawnQueue.clear();
    IsRunning = false;
}

Routine SpawnerQueued::SpawnFruitRoutine() {
    IsRunning = true;
    for (SpawnData request; Extensions::TryPopFirst(m_spawnQueue, request);) {
        const Ref<FruitConfig> config = request.m_fruit ? request.m_fruit->GetFruitConfig(nullptr, nullptr) : nullptr;
        if (!config) {
            OnRequestUnfilled.Raise(request.m_waveId);
            // A request without a config takes no animation and no delay.
            continue;
        }
        if (m_animation) {
            m_animation->Rewind();
            m_animation->Play();
            co_await WaitForSecondsScaled(m_shootAnimDelay);
        }
        const Ref<Fruit> fruit = SpawnFruit(config, request.m_waveId);
        if (fruit) fruit->Launch();
        if (!fruit || config->m_isBomb) OnRequestUnfilled.Raise(request.m_waveId);
        // With an animation, a delay of 1 and a shoot delay of 0.3, this waits 0.7, so shots come
        // 1 apart.
        if (!m_spawnQueue.empty()) co_await WaitForSecondsScaled(m_delayBetweenFruit - m_shootAnimDelay);
    }
    // Cleared before the event, so that a listener which queues a new request starts a new
    // routine.
    IsRunning = false;
    OnSpawnerFinishedInvoke();
}

Ref<Fruit> SpawnerQueued::SpawnFruit(const Ref<FruitConfig>& config, int waveId) {
    const Ref<Fruit> fruit = SpawnerBase::SpawnFruit(config, waveId);
    if (fruit) Throw(*fruit);
    return fruit;
}

}  // namespace orvex
