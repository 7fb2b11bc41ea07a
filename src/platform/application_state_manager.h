#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex::Platform {

/// Pauses the game while the player cannot play it, and tells analytics of the application's comings and goings.
///
/// A pause freezes game time and fades the sound out, except in a networked game, and always keeps the player in place.
/// The game starts paused, with time running, until the headset is first reported as worn.
class ApplicationStateManagerBase : public Component {
    DECLARE_TYPE(ApplicationStateManagerBase, Component);

public:
    /// Raised with `IsPaused` when that changes.
    static inline PerRun<Event<bool>> OnApplicationStateChanged;

    static bool IsPaused() { return *s_isPaused; }
    static bool HasInputFocus() { return *s_hasInputFocus; }
    /// Whether the headset is worn.
    static bool HasVrFocus() { return *s_hasVrFocus; }
    static bool IsQuitting() { return *s_isQuitting; }

    /// A resume is refused without both kinds of focus.
    void SetPaused(bool isPaused);

    /// Real seconds. A longer pause begins a new analytics session.
    float MaxPauseTimeBeforeNewSession = 20;

protected:
    void OnCreate() override;
    void OnApplicationQuit() override;

    static inline PerRun<bool> s_hasInputFocus{false};
    static inline PerRun<bool> s_hasVrFocus{false};

private:
    void OnPlatformProviderInitialized();
    void Pause();
    void Resume();

    static inline PerRun<bool> s_isPaused{true};
    static inline PerRun<bool> s_isQuitting{false};

    float m_timeOnPause = 0;
    float m_timeScaleOnPause = 1;
};

/// Feeds the state from the headset: its focus, whether it is worn, and the application going to the background.
class ApplicationStateManager : public ApplicationStateManagerBase {
    DECLARE_TYPE(ApplicationStateManager, ApplicationStateManagerBase);

private:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override { SetPaused(paused); }

    void LostInputFocus();
    void AcquiredInputFocus();
    void OnHmdMounted();
    void OnHmdUnmounted();
    Routine AwakeHighPerformanceMode();
};

}  // namespace orvex::Platform
