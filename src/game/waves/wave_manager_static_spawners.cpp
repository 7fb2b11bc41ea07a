/*
 * Stops the shared spawners whenever the waves are reset; at the end of a run, that happens only
 * if the setting asks for it.
 */
#include "game/waves/wave_manager_static_spawners.h"

#include "game/spawning/spawner_queued.h"
#include "game/waves/wave.h"

namespace orvex {

DESCRIBE_TYPE(WaveManagerStaticSpawners) {
    FIELD(m_spawners);
    FIELD(m_immediatelyResetOnGameOver);
}

void WaveManagerStaticSpawners::StopSpawning() {
    WaveManager::StopSpawning();  // NOLINT(bugprone-parent-virtual-call): the standard one always resets.
    if (!m_currentWave) return;
    m_currentWave->EndWaveNow();
    // Otherwise the wave stays in its ended state.
    if (m_immediatelyResetOnGameOver) ResetWaves();
}

void WaveManagerStaticSpawners::ResetWaves() {
    for (const Ref<SpawnerQueued>& spawner : m_spawners) spawner->Stop();
    WaveManagerStandard::ResetWaves();
}

}  // namespace orvex
