#pragma once

#include <optional>
#include <vector>

#include "core/collections/shuffled_infinite_list.h"
#include "game/waves/wave.h"

namespace orvex {

/// A wave whose work is to start other waves.
class CompositeWave : public Wave {
    DECLARE_TYPE(CompositeWave, Wave);

protected:
    virtual void OnChildFinished(Wave& child) = 0;

    void StartChild(Wave& child);
    // A child's end is not heard after either of these.
    void CancelChild(const Ref<Wave>& child);
    void ResetChild(const Ref<Wave>& child);

private:
    void OnChildEvent(Wave& child);
    void StopListeningTo(Wave& child);
};

/// Starts all its children at once, and ends with the last.
class WaveCompound : public CompositeWave {
    DECLARE_TYPE(WaveCompound, CompositeWave);

public:
    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override;

private:
    void StartSpawningInternal() override;
    void OnChildFinished(Wave& child) override;

    std::vector<Ref<Wave>> m_waves;

    int m_wavesSpawning = 0;
};

/// Runs its children one after another.
class WaveSequential : public CompositeWave {
    DECLARE_TYPE(WaveSequential, CompositeWave);

public:
    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override;
    void Check(Faults& faults) const override;

private:
    void StartSpawningInternal() override;
    void OnChildFinished(Wave& child) override;

    std::vector<Ref<Wave>> m_waves;

    int m_currentWaveIndex = -1;
};

/// Runs one child each time, and none again before all have had their turn.
class WaveRandom : public CompositeWave {
    DECLARE_TYPE(WaveRandom, CompositeWave);

public:
    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override { CancelChild(m_currentWave); }

    const Ref<Wave>& CurrentWave() const { return m_currentWave; }

private:
    void StartSpawningInternal() override;
    void OnChildFinished(Wave& /*child*/) override { EndWaveNow(); }

    std::vector<Ref<Wave>> m_waves;

    std::optional<ShuffledInfiniteList<Ref<Wave>>> m_shuffled;
    Ref<Wave> m_currentWave;
};

/// Runs one child each time, picked by weight.
class WaveWeightedRandom : public CompositeWave {
    DECLARE_TYPE(WaveWeightedRandom, CompositeWave);

public:
    struct WeightedWave {
        DECLARE_RECORD(WeightedWave);
        Ref<Wave> m_wave;
        int m_weight = 0;
    };

    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override { CancelChild(m_currentPickedWave); }
    void Check(Faults& faults) const override;

    const Ref<Wave>& CurrentWave() const { return m_currentPickedWave; }

private:
    void StartSpawningInternal() override;
    void OnChildFinished(Wave& /*child*/) override { EndWaveNow(); }
    void PickWave();

    std::vector<WeightedWave> m_waves;

    Ref<Wave> m_currentPickedWave;
};

}  // namespace orvex
