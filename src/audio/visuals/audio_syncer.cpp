/*
 * Compares the spectrum level with the previous frame's and raises a beat when `bias` lies between
 * them.
 */
#include "audio/visuals/audio_syncer.h"

#include <utility>

#include "audio/visuals/audio_spectrum.h"

namespace orvex {

DESCRIBE_TYPE(AudioSyncer) {
    FIELD(bias);
    FIELD(timeStep);
    FIELD(timeToBeat);
    FIELD(restSmoothTime);
}

// An override must call this, or the timer is not reset and `timeStep` stops spacing the beats.
void AudioSyncer::OnBeat() { m_timer = 0; }

void AudioSyncer::OnFrame() {
    const float previous = std::exchange(m_audioValue, *AudioSpectrum::spectrumValue);
    const bool hasCrossed = (previous > bias) != (m_audioValue > bias);
    if (hasCrossed && m_timer > timeStep) OnBeat();
    m_timer += Time::Delta();
}

void AudioSyncer::StartMove(Routine move) {
    m_move.Stop();
    m_move = StartRoutine(std::move(move));
}

}  // namespace orvex
