/*
 * Fades the volume of one audio source frame by frame. FadeIn and FadeOut both set up a fade
 * through StartFade, which replaces a running one; OnFrame carries it out and can stop the source
 * at its end.
 */
#include "audio/music/combo_blitz_music_layer.h"

#include <utility>

namespace orvex {

DESCRIBE_TYPE(ComboBlitzMusicLayer) {
    FIELD(m_audioSource).Required();
    FIELD(m_fadeInTime);
    FIELD(m_fadeOutTime);
    FIELD(m_activeVolume);
    FIELD(m_useInitialFadeInTime);
    FIELD(m_initialFadeInTime);
    OPERATION(FadeIn);
    OPERATION(FadeOutDoNotStopSource);
    OPERATION(ForceVolume);
    OPERATION(ResetMusicLayer);
}

void ComboBlitzMusicLayer::FadeIn() {
    const bool isInitial = !std::exchange(m_doneInitialFade, true);
    StartFade(m_activeVolume, isInitial && m_useInitialFadeInTime ? m_initialFadeInTime : m_fadeInTime, false);
}

void ComboBlitzMusicLayer::FadeOut(bool stopAudioSourceOnComplete, float overrideFadeOutTime) {
    StartFade(0, overrideFadeOutTime > 0 ? overrideFadeOutTime : m_fadeOutTime, stopAudioSourceOnComplete);
}

void ComboBlitzMusicLayer::ForceVolume(float toVolume) {
    m_fadeActive = false;
    m_audioSource->SetVolume(toVolume);
}

void ComboBlitzMusicLayer::StartFade(float targetVolume, float time, bool stopAtEnd) {
    // Starting at the current volume lets a fade be reversed halfway without a jump.
    m_startingVolume = m_audioSource->Volume();
    m_targetVolume = targetVolume;
    m_fadeTimer = m_fadeMaxTime = time;
    m_stopAudioSource = stopAtEnd;
    m_fadeActive = true;
}

void ComboBlitzMusicLayer::OnFrame() {
    if (!m_fadeActive) return;
    if (m_fadeTimer > 0) {
        m_fadeTimer -= Time::Delta();
        // The timer counts down, so the weight belongs to the starting volume: from 0 to 1 over 2
        // seconds, with 1.5 left, the weight is 0.75 and the volume 0.25.
        m_audioSource->SetVolume(Lerp(m_targetVolume, m_startingVolume, m_fadeTimer / m_fadeMaxTime));
        return;
    }
    // Sets the exact target once the time is used up. A fade of 0 seconds comes straight here and
    // never divides by its length.
    ForceVolume(m_targetVolume);
    if (std::exchange(m_stopAudioSource, false)) m_audioSource->Stop();
}

}  // namespace orvex
