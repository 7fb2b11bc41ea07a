/*
 * Publishes the first bin of channel 0, times 100, each frame; the last value stays while no music
 * source exists.
 */
#include "audio/visuals/audio_spectrum.h"

#include "audio/music/music_player.h"

namespace orvex {

DESCRIBE_TYPE(AudioSpectrum) {}

void AudioSpectrum::OnFrame() {
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    if (!player || !player->CurrentMusicSource()) return;
    player->CurrentMusicSource()->GetSpectrumData(m_audioSpectrum, 0, FFTWindow::Hamming);
    *spectrumValue = m_audioSpectrum[0] * 100;
}

}  // namespace orvex
