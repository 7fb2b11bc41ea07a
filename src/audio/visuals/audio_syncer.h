#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Raises a beat whenever the level of `AudioSpectrum` crosses a threshold, in either direction.
class AudioSyncer : public Component {
    DECLARE_TYPE(AudioSyncer, Component);

public:
    virtual void OnBeat();

    float bias = 0;            ///< The threshold.
    float timeStep = 0;        ///< The fewest seconds between beats.
    float timeToBeat = 0;      ///< Seconds to reach the beat state.
    float restSmoothTime = 0;  ///< The rate of easing back to rest, a second.

protected:
    /// The squared distance at which a move has arrived.
    static constexpr float kArrived = 1e-10f;

    void OnFrame() override;

    /// How far a move to the beat state has come, from 0 to 1.
    float BeatProgress(float elapsed) const { return timeToBeat > 0 ? Clamp01(elapsed / timeToBeat) : 1; }
    float RestStep() const { return Clamp01(restSmoothTime * Time::Delta()); }

    /// Until its move has reached the beat state, and the easing back to rest can begin.
    bool IsBeat() const { return static_cast<bool>(m_move); }
    void StartMove(Routine move);

private:
    float m_audioValue = 0;
    float m_timer = 0;  ///< Seconds since the last beat.
    RoutineHandle m_move;
};

}  // namespace orvex
