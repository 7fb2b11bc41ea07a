#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// One group of launches, or of other waves. Reset it before each start.
class Wave : public Component {
    DECLARE_TYPE(Wave, Component);

public:
    enum class State { NotStarted, Running, Ending, Ended };

    /// Gives the number of fruit that it expects to launch.
    virtual int Initialise() = 0;
    /// Each run takes a new id, and activates the wave's object.
    void StartSpawning();
    /// Only loopers heed it.
    void StopSpawning() { StopSpawningInternal(); }
    /// Cancels it, in any state, and raises `OnWaveFinished`.
    virtual void EndWaveNow();
    virtual void ResetState() { m_state = State::NotStarted; }
    /// Stops whatever it still has running, and drops its subscriptions.
    virtual void CancelAndEndSpawning() = 0;

    State CurrentState() const { return m_state; }
    bool IsFinished() const { return m_state == State::Ended; }
    bool IsRunning() const { return m_state == State::Running || m_state == State::Ending; }
    /// Its fruit carry it.
    int WaveId() const { return m_waveId; }

    Event<Wave&> OnWaveFinished;

protected:
    virtual void StartSpawningInternal() = 0;
    virtual void StopSpawningInternal() {}

    State m_state = State::NotStarted;

private:
    static inline PerRun<int> WaveCounter;

    int m_waveId = 0;
};

}  // namespace orvex
