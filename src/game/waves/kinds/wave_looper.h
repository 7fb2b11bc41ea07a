#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/reflection/flags.h"
#include "game/waves/wave.h"

namespace orvex {

/// Keeps starting children, picked by weight among those that are idle. Each run of a child starts one successor, when
/// it ends or when its timer runs out. The looper never ends by itself.
class WaveLooper : public Wave {
    DECLARE_TYPE(WaveLooper, Wave);

public:
    enum class LoopingType { OnWaveFinished = 1, OnTimeReached = 2 };

    struct WaveConfig {
        DECLARE_RECORD(WaveConfig);
        Ref<Wave> m_wave;
        int m_weight = 0;
        LoopingType m_loopingType{};
        RangedFloat m_timeBeforeStartingNextWaveRange;  ///< Seconds of play.

        float m_timeBeforeStartingNextWave = 0;
        float m_countdownStartTime = 0;
        bool m_startedNextWave = false;
    };

    int Initialise() override { return 0; }
    void CancelAndEndSpawning() override;

    /// Children that are running when it stops go on to their own end.
    void SetWaveLoopingActive(bool isActive);

private:
    void OnFrame() override;
    void StartSpawningInternal() override;
    void StopSpawningInternal() override;

    WaveConfig* PickWaveConfig();
    void StartFirstWave();
    void StartWave(WaveConfig& waveConfig);
    bool MakeWaveStartNextWave(WaveConfig& waveConfig);
    void OnChildFinished(Wave& wave);

    RangedFloat m_initialDelay;  ///< Scaled seconds, which a pause does not stop.
    std::vector<WaveConfig> m_waveConfigs;

    std::vector<WaveConfig*> m_currentWaitingWaves;  ///< Those whose timer runs.
    std::vector<WaveConfig*> m_dueWaves;             ///< Scratch.
    bool m_hasStartedAWave = false;
    float m_delayOverTime = 0;
};

FLAG_OPERATORS(WaveLooper::LoopingType);

}  // namespace orvex
