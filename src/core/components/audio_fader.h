#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace orvex {

/// Fades one source in and out, on scaled time. A fade's end action comes one frame after its time is up.
class AudioFader : public Component {
    DECLARE_TYPE(AudioFader, Component);

public:
    enum class AfterFade { Nothing, Mute, Pause, Stop };

    bool IsPlaying() const;
    bool IsMuted() const;
    void Mute(bool isMuted);
    void Play(bool fadeIn);
    void Pause(bool fadeOut);

    /// A running fade goes on.
    void Stop();

    /// Neither starts nor unmutes the source.
    void FadeIn(bool forceFromZero, AfterFade afterFade);
    void FadeInWhilePlaying() { FadeIn(true, AfterFade::Nothing); }

    /// Takes the authored time unless `durationOverride` is positive.
    void FadeOut(AfterFade afterFade, float durationOverride = -1);

    /// Cancels any fade, and its end action.
    void ForceVolume(float toVolume);

private:
    struct Fade {
        float startingVolume;
        float targetVolume;
        float duration;
        AfterFade afterFade;
        float timer = duration;  ///< Seconds left.
    };

    void OnFrame() override;
    void Finish(AfterFade action);

    Ref<AudioSource> m_audioSource;
    float m_fadeInTime = 0;   ///< Seconds.
    float m_fadeOutTime = 0;  ///< Seconds.
    float m_activeVolume = 1;
    bool m_overrideFadeOutBehaviour = false;  ///< Every fade-out ends with `m_fadeOutBehaviour`, whatever was asked.
    AfterFade m_fadeOutBehaviour = AfterFade::Nothing;
    std::optional<Fade> m_fade;
};

}  // namespace orvex
