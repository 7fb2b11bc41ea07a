/*
 * Starting marks the wave as running, with a fresh id, before its launch code runs; ending cancels
 * before listeners hear.
 */
#include "game/waves/wave.h"

namespace orvex {

DESCRIBE_TYPE(Wave) { OPERATION(EndWaveNow); }

void Wave::StartSpawning() {
    m_state = State::Running;
    m_waveId = ++*WaveCounter;
    Owner().SetActive(true);
    StartSpawningInternal();
}

void Wave::EndWaveNow() {
    m_state = State::Ended;
    CancelAndEndSpawning();
    OnWaveFinished.Raise(*this);
}

}  // namespace orvex
