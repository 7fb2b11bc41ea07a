#pragma once

#include "game/waves/wave_manager_standard.h"

namespace orvex {

class SpawnerQueued;

/// A standard manager with a row of launchers, which all its `WaveStaticSpawners` share.
class WaveManagerStaticSpawners : public WaveManagerStandard {
    DECLARE_TYPE(WaveManagerStaticSpawners, WaveManagerStandard);

public:
    void StopSpawning() override;
    void ResetWaves() override;

    /// Neighbours in the list should stand side by side: a combo fires a run of them.
    std::vector<Ref<SpawnerQueued>> m_spawners;

private:
    bool m_immediatelyResetOnGameOver = false;
};

}  // namespace orvex
