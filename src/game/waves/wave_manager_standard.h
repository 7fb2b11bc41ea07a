#pragma once

#include <vector>

#include "game/waves/wave_manager.h"

namespace orvex {

/// Runs a list of waves, one after another, at a pace that rises.
class WaveManagerStandard : public WaveManager {
    DECLARE_TYPE(WaveManagerStandard, WaveManager);

public:
    enum class NoMoreWavesBehaviour { RepeatLast, Loop, End };

    float WaveDTScale() const override { return m_isPaused ? 0 : m_globalDtScale; }
    float FruitDTScale() const override { return m_isPaused ? 0 : m_globalDtScale; }

    void Initialise() override;
    void StartSpawning() override;
    void StopSpawning() override;
    void ResetWaves() override;
    /// Starts it at once. The wave that it displaces runs on, unwatched.
    void ForceWave(const Ref<Wave>& wave) override;

    virtual void StartNextWave();
    /// -1 when nothing follows.
    int GetNextWaveIndex(int fromIndex) const;

    int FinishedWaveCount() const { return m_finishedWaveCount; }

protected:
    void OnFrame() override;

    std::vector<Ref<Wave>> m_waveList;
    Ref<Wave> m_currentWave;

private:
    void Begin(const Ref<Wave>& wave);

    float m_startingDtScale = 1;
    float m_dtScaleIncrement = 0;  ///< For each scaled second.
    float m_maxDtScale = 2;
    NoMoreWavesBehaviour m_noMoreWavesBehaviour = NoMoreWavesBehaviour::RepeatLast;

    int m_nextWaveIndex = 0;
    int m_finishedWaveCount = 0;
    float m_globalDtScale = 0;
};

}  // namespace orvex
