#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_source.h"

namespace orvex {

/// One layer of music on a source of its own, faded linearly in scaled time. Its owner starts the source.
class ComboBlitzMusicLayer : public Component {
    DECLARE_TYPE(ComboBlitzMusicLayer, Component);

public:
    void FadeIn();
    /// An override of 0 or less leaves the authored time.
    void FadeOut(bool stopAudioSourceOnComplete, float overrideFadeOutTime);
    void FadeOutDoNotStopSource() { FadeOut(false, -1); }
    /// Ends any fade.
    void ForceVolume(float toVolume);
    /// The next fade-in is the initial one again.
    void ResetMusicLayer() { m_doneInitialFade = false; }
    void SetDefaultFadeValue(float overrideFadeTime) { m_fadeInTime = overrideFadeTime; }

    const Ref<engine::AudioSource>& AudioSource() const { return m_audioSource; }

private:
    void OnFrame() override;
    void StartFade(float targetVolume, float time, bool stopAtEnd);

    Ref<engine::AudioSource> m_audioSource;
    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;
    float m_activeVolume = 1;
    bool m_useInitialFadeInTime = false;
    float m_initialFadeInTime = 0;

    bool m_fadeActive = false;
    float m_fadeTimer = 0;
    float m_fadeMaxTime = 0;
    float m_startingVolume = 0;
    float m_targetVolume = 0;
    bool m_doneInitialFade = false;
    bool m_stopAudioSource = false;
};

}  // namespace orvex
