#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

class ISound;
class ScreenFade;

/// The logo, and after a button a film for a new player or a short fade for a returning one. It destroys itself.
class Intro : public Component {
    DECLARE_TYPE(Intro, Component);

public:
    // The animator's states.
    static constexpr std::string_view LogoOnly = "LogoOnly";
    static constexpr std::string_view StartupIntro = "StartupIntro";
    static constexpr std::string_view NewPlayerIntro = "NewPlayerIntro";
    static constexpr std::string_view ReturningPlayerFade = "ReturningPlayerFade";

    Routine Run();
    /// Through black, in real seconds.
    Routine EndIntro(float fadeInTime, float fadeOutTime);
    void EndIntro();

    float GetAnimationLength(std::string_view animationName) const;
    /// Whether the logo has played and any button would go on.
    bool IsWaitingForInput() const { return m_isWaitingForInput; }
    /// Whether a new player's film is on, which nothing should cover.
    static bool IsFilmPlaying() { return *s_isFilmPlaying; }

private:
    void OnDestroy() override;

    void TakeOverView();
    /// Before the head, wherever it stands in the play area.
    void LayOutForHead();
    void HandBackView();
    void Finish();
    Routine WaitForInput();
    Routine WaitUnlessSkipped(float time) const;

    Ref<Animator> m_introSequenceAnimator;
    Ref<Object> m_visionBlockerBlackOrvex2logo;
    LayerMask m_layerMask;  ///< What the player sees meanwhile.
    Ref<ScreenFade> m_introFade;
    Ref<ISound> continueClickFluteSound;
    Ref<Object> m_centerPosition;  ///< Where the player stands afterwards.

    bool m_skipped = false;
    bool m_isWaitingForInput = false;
    static inline PerRun<bool> s_isFilmPlaying{false};
};

}  // namespace orvex
