#pragma once

#include <optional>

#include "engine/input/openxr/xr_controllers.h"
#include "engine/input/openxr/xr_eyes.h"

namespace engine::xr {

/// The game's turn in the headset: its state as the runtime moves it along, and its frames. Every function may throw
/// `Failure`, after which only the destructor is left.
class Session {
public:
    /// Needs the display's OpenGL context for as long as it lives.
    Session(const System& system, engine::Display& display);

    /// Waits until the runtime wants the next frame, reads the devices for the moment at which it will be seen, and
    /// gives the seconds that it stands for.
    float BeginFrame();
    /// Draws the frame, if the runtime is going to show it, and hands it over.
    void EndFrame();
    /// Asks the runtime to end it, and follows its steps there.
    void Leave();
    /// The runtime has ended it, or has lost it.
    bool IsOver() const { return m_isOver; }

    const HeadsetState& State() const { return m_state; }
    void Vibrate(ControllerSide side, ControllerVibration vibration) { m_controllers->SetVibration(side, vibration); }
    void Apply(const HeadsetHints& hints) { m_newHints = hints; }

private:
    void Create();
    void CreateSpaces();
    void HandleEvents();
    void ChangeState(XrSessionState state);
    void ApplyHints(const HeadsetHints& hints);
    float WaitForFrame();
    void ReadDevices();
    float RefreshRate();

    const System& m_system;
    engine::Display& m_display;
    Handle<XrSession, xrDestroySession> m_session;
    Space m_floor;
    Space m_head;
    std::optional<Controllers> m_controllers;
    std::optional<Eyes> m_eyes;
    XrEnvironmentBlendMode m_blendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;

    HeadsetState m_state;
    std::optional<HeadsetHints> m_newHints;
    XrFrameState m_frame{XR_TYPE_FRAME_STATE};
    std::optional<XrTime> m_recentreTime;
    bool m_tellsRefreshRate = false;
    bool m_isRunning = false;
    bool m_isInFrame = false;
    bool m_areEyesLocated = false;
    bool m_isOver = false;
};

}  // namespace engine::xr
