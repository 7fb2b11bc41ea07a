#pragma once

#include "core/pools/pooled_object.h"

namespace orvex {

/// Recycles the pooled instance that it is on when its time is up. Disabling it stops the timer.
class PooledObjectRecycleAfterDelay : public Component {
    DECLARE_TYPE(PooledObjectRecycleAfterDelay, Component);

public:
    /// Starts the timer, or starts it over.
    void RecycleAfterDelay();
    /// Arms the timer with another delay, for this time only.
    void RecycleAfterDelay(float seconds);

    /// Runs down whatever life is left, and recycles.
    Routine RecycleRoutine();

    float DtMultiplier = 1;  ///< 0 freezes the timer.

private:
    void OnEnable() override;
    void OnDisable() override { m_waitingToRecycle = false; }
    void OnFrame() override;

    float m_delay = 0;  ///< Scaled seconds.
    bool m_startTimerOnEnable = true;
    float m_remainingLife = 0;
    bool m_waitingToRecycle = false;
};

}  // namespace orvex
