#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class ISound;

/// The panel of a paused game. One face has the buttons, the other counts down to resuming. The game manager owns the
/// paused state: the panel only asks it to change.
class UIPauseMenu : public Component {
    DECLARE_TYPE(UIPauseMenu, Component);

public:
    /// Pausing shows the buttons. Resuming changes nothing, since the board hides the whole panel.
    void Pause(bool pause);
    void UnpauseAfterCountDown();
    /// The game stays paused while the application is.
    void UnpauseNow();
    void Restart();
    void ExitToMenu();

    /// In real time. It holds between numbers while the application is paused.
    Routine DoCountDown(Callback<> onCountDownOver);

private:
    void OnCreate() override { m_resumePanel->SetActive(false); }

    Ref<Object> m_pausePanel;
    Ref<Object> m_resumePanel;
    Ref<TextGraphic> m_countDownText;
    float m_countDownTextScale = 1.12f;  ///< The punch given to each number.
    int m_countDownSteps = 3;
    float m_countDownInterval = 0.6f;
    float m_textAnimationSpeed = 0.1f;  ///< The punch's share of the interval.
    Ref<ISound> m_countDownSound;

    RoutineHandle m_resuming;
};

}  // namespace orvex
