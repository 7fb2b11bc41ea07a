/*
 * Steps through the wave list by polling: each frame adjusts the pace, checks whether the current
 * wave has ended, and if so starts the next. Listed and forced waves begin through one method,
 * which stores the wave, resets it and launches it. A forced wave goes first for as long as it is
 * set, and uses up no place in the list.
 */
#include "game/waves/wave_manager_standard.h"

#include "game/spawning/visuals/object_shaker.h"
#include "game/waves/wave.h"

namespace orvex {

DESCRIBE_TYPE(WaveManagerStandard) {
    FIELD(m_startingDtScale);
    FIELD(m_dtScaleIncrement);
    FIELD(m_maxDtScale);
    FIELD(m_noMoreWavesBehaviour);
    FIELD(m_waveList);
}

void WaveManagerStandard::Initialise() {
    WaveManager::Initialise();
    m_nextWaveIndex = 0;
    m_finishedWaveCount = 0;
    for (const Ref<Wave>& wave : m_waveList) m_totalFruitToSpawn += wave->Initialise();
    m_globalDtScale = m_startingDtScale;
    for (const Ref<ObjectShaker>& shaker : GetComponentsInChildren<ObjectShaker>(Inactive::Include)) {
        shaker->Initialize();
    }
}

void WaveManagerStandard::StartSpawning() {
    // This sets the running state, without which the next call would return at once.
    WaveManager::StartSpawning();
    StartNextWave();
}

void WaveManagerStandard::StopSpawning() {
    WaveManager::StopSpawning();
    if (!m_currentWave) return;
    m_currentWave->EndWaveNow();
    ResetWaves();
}

void WaveManagerStandard::ResetWaves() {
    if (m_currentWave) m_currentWave->ResetState();
}

void WaveManagerStandard::ForceWave(const Ref<Wave>& wave) {
    WaveManager::ForceWave(wave);
    if (wave) Begin(wave);
}

void WaveManagerStandard::OnFrame() {
    if (m_isPaused) return;
    // From 1, with an increment of 0.1, the pace reaches 1.5 after 5 scaled seconds, and it stops
    // rising at the maximum.
    m_globalDtScale = Clamp(m_globalDtScale + m_dtScaleIncrement * Time::Delta(), m_startingDtScale, m_maxDtScale);

    if (!m_currentWave || !m_currentWave->IsFinished()) return;
    m_currentWave = nullptr;
    ++m_finishedWaveCount;
    StartNextWave();
}

void WaveManagerStandard::StartNextWave() {
    if (CurrentState() != State::Running) return;

    m_currentWave = nullptr;
    if (m_forcedWave) return Begin(m_forcedWave);
    if (m_waveList.empty()) return;
    // The index already became -1 when the last wave began, so the run stops only once that wave
    // has ended.
    if (m_nextWaveIndex < 0) return StopSpawning();

    const int index = std::exchange(m_nextWaveIndex, GetNextWaveIndex(m_nextWaveIndex));
    Begin(m_waveList[index]);
}

void WaveManagerStandard::Begin(const Ref<Wave>& wave) {
    m_currentWave = wave;
    wave->ResetState();
    wave->StartSpawning();
    Log("Started a wave", wave.Get());
}

int WaveManagerStandard::GetNextWaveIndex(int fromIndex) const {
    const int count = static_cast<int>(m_waveList.size());
    // With 3 waves, 0 leads to 1 and 1 to 2; after 2 comes 2, 0 or -1, by the chosen behaviour.
    if (fromIndex + 1 < count) return fromIndex + 1;
    switch (m_noMoreWavesBehaviour) {
        case NoMoreWavesBehaviour::RepeatLast: return count - 1;
        case NoMoreWavesBehaviour::Loop: return 0;
        case NoMoreWavesBehaviour::End: break;
    }
    return -1;
}

}  // namespace orvex
