/*
 * Drives one source's volume through a single optional fade that `OnFrame` advances. Starting a
 * fade replaces the running one together with its end action. When the time is up, `Finish`
 * performs that action, sets the exact target volume and clears the fade.
 */
#include "core/components/audio_fader.h"

#include "engine/audio/audio_source.h"

namespace orvex {

DESCRIBE_TYPE(AudioFader) {
    FIELD(m_audioSource).Required();
    FIELD(m_fadeInTime);
    FIELD(m_fadeOutTime);
    FIELD(m_activeVolume);
    FIELD(m_overrideFadeOutBehaviour);
    FIELD(m_fadeOutBehaviour);
    OPERATION(Mute);
    OPERATION(Play);
    OPERATION(Pause);
    OPERATION(Stop);
    OPERATION(FadeIn);
    OPERATION(FadeInWhilePlaying);
    OPERATION(FadeOut);
    OPERATION(ForceVolume);
}

bool AudioFader::IsPlaying() const { return m_audioSource->IsPlaying(); }
bool AudioFader::IsMuted() const { return m_audioSource->IsMuted(); }
void AudioFader::Mute(bool isMuted) { m_audioSource->SetMute(isMuted); }
void AudioFader::Stop() { m_audioSource->Stop(); }

void AudioFader::Play(bool fadeIn) {
    // Comes before playback so that the volume is already 0 when the source starts.
    if (fadeIn) FadeInWhilePlaying();
    m_audioSource->Play();
}

void AudioFader::Pause(bool fadeOut) { fadeOut ? FadeOut(AfterFade::Pause) : m_audioSource->Pause(); }

void AudioFader::FadeIn(bool forceFromZero, AfterFade afterFade) {
    if (forceFromZero) m_audioSource->SetVolume(0);
    // Starts from the current volume, so interrupting a fade-out causes no jump unless zero is
    // forced.
    m_fade = Fade{m_audioSource->Volume(), m_activeVolume, m_fadeInTime, afterFade};
}

void AudioFader::FadeOut(AfterFade afterFade, float durationOverride) {
    m_fade = Fade{m_audioSource->Volume(), 0, durationOverride > 0 ? durationOverride : m_fadeOutTime,
                  m_overrideFadeOutBehaviour ? m_fadeOutBehaviour : afterFade};
}

void AudioFader::ForceVolume(float toVolume) {
    m_fade.reset();
    m_audioSource->SetVolume(toVolume);
}

void AudioFader::OnFrame() {
    if (!m_fade) return;
    // Tested before the division below, so a fade with no duration ends here instead of dividing
    // by zero.
    if (m_fade->timer <= 0) return Finish(m_fade->afterFade);
    m_fade->timer -= Time::Delta();
    // The share shrinks as the timer runs down, hence the swapped ends: from 0 to 1 over 2
    // seconds, 0.5 left gives 0.25 and a volume of 0.75.
    m_audioSource->SetVolume(Lerp(m_fade->targetVolume, m_fade->startingVolume, m_fade->timer / m_fade->duration));
}

void AudioFader::Finish(AfterFade action) {
    switch (action) {
        case AfterFade::Nothing: break;
        case AfterFade::Mute: Mute(true); break;
        // False, because true would start another fade.
        case AfterFade::Pause: Pause(false); break;
        case AfterFade::Stop: Stop(); break;
    }
    ForceVolume(m_fade->targetVolume);
}

}  // namespace orvex
