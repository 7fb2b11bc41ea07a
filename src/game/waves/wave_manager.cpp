/*
 * Keeps what the kinds of manager share: the current instance, the pause flag, the run state and
 * the fruit count of each wave. Initialising clears the state and the counts; starting marks the
 * run and takes over as the instance. Waits are measured in wave seconds, so they follow the pace
 * and stand still in a pause.
 */
#include "game/waves/wave_manager.h"

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(WaveManager) { FIELD(m_dtScaleAffectsFruit); }

void WaveManager::Log(std::string_view message, const Entity* sender) {
    LOG_FEATURE(LOGGING_LEVEL_WAVES, message, sender);
}

void WaveManager::OnCreate() {
    Instance = this;
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &WaveManager::OnPauseEvent);
}

void WaveManager::OnEnable() { Instance = this; }

void WaveManager::OnDisable() {
    // Another manager may have taken over since, and clearing without the test would drop it.
    if (Instance == this) Instance = nullptr;
}

void WaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &WaveManager::OnPauseEvent);
}

void WaveManager::OnPauseEvent(const GameEventGamePaused& event) {
    m_isPaused = event.m_isPaused;
    OnGamePaused(m_isPaused);
}

void WaveManager::Initialise() {
    m_state = State::NotStarted;
    m_totalFruitToSpawn = 0;
    m_fruitSpawnedInWave.clear();
}

void WaveManager::StartSpawning() {
    m_state = State::Running;
    Instance = this;
    if (FruitManager::Instance) FruitManager::Instance->DestroyAllFruit(false);
}

int WaveManager::GetNumberOfFruitSpawnedInWave(int waveId) const {
    const auto count = m_fruitSpawnedInWave.find(waveId);
    return count == m_fruitSpawnedInWave.end() ? 0 : count->second;
}

Routine WaveManager::WaitForTimeScaled(float time) {
    // The routine may be hosted by a wave that outlives this manager.
    const Ref<WaveManager> self = this;
    // `self` is tested first, so that the pace is not asked of a destroyed manager. At a pace of
    // 2, a wait of 3 takes 1.5 scaled seconds; a wait of 0 ends at once unless the game is paused.
    for (float elapsed = 0; self && (elapsed < time || WaveDTScale() <= 0);) {
        elapsed += Time::Delta() * WaveDTScale();
        co_await NextFrame();
    }
}

}  // namespace orvex
