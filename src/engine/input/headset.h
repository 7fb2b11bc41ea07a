#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/input/headset_state.h"
#include "engine/input/tracked_controller.h"
#include "engine/scene/event.h"

namespace engine {

/// The head or one of the controllers.
struct TrackedDevice {
    enum class Role { None, Head, LeftHand, RightHand };

    Role role = Role::None;

    /// Whether it is connected now.
    bool IsValid() const;
};

/// The one headset that the game sees, whatever stands behind it. It is read once, at the start of each frame.
class Headset {
public:
    Headset();

    static Headset& Get();

    /// Puts a new back end behind the headset. The reference holds until the next one or the end of the run.
    template <class Backend, class... Args>
    Backend& Use(Args&&... args) {
        auto backend = std::make_unique<Backend>(std::forward<Args>(args)...);
        Backend& result = *backend;
        SetBackend(std::move(backend));
        return result;
    }
    void SetBackend(std::unique_ptr<HeadsetBackend> backend);
    HeadsetBackend* Backend() const { return m_backend.get(); }
    /// False without a back end: nothing is tracked, mounted or focused then.
    bool IsInitialised() const { return m_backend != nullptr; }

    const std::string& Name() const { return m_state.name; }
    HeadsetType Type() const { return m_state.type; }
    float RefreshRate() const { return m_state.refreshRate; }
    int RecentreCount() const { return m_state.recentreCount; }
    /// Seconds on the back end's own clock, at which this frame's state holds. Unlike the frames' time, it is not
    /// capped after a stall.
    double Time() const { return m_state.time; }
    bool IsMounted() const { return m_state.mounted; }
    bool HasInputFocus() const { return m_state.focused; }
    bool SupportsFoveation() const { return m_state.supportsFoveation; }

    bool IsHeadTracked() const { return m_state.headTracked; }
    const TrackedPose& Head() const { return m_state.head; }
    const TrackedController& Controller(ControllerSide side) const { return m_controllers[side]; }
    /// Whether a button of either controller is held.
    bool AnyButtonHeld() const { return m_controllers.left.AnyHeld() || m_controllers.right.AnyHeld(); }

    /// Runs until the next call for that side; an amplitude of 0 stops it. Both values are clamped to 0..1.
    void Vibrate(ControllerSide side, float frequency, float amplitude);

    /// Changes reach the back end with the next poll.
    HeadsetHints Hints;

    /// The first mounting is announced once somebody listens, so that a game which loads slowly does not miss it.
    Event<> OnMounted;
    Event<> OnUnmounted;
    Event<> OnInputFocusAcquired;
    Event<> OnInputFocusLost;
    /// Like the mounting, a connection waits for its first listener.
    Event<TrackedDevice> OnDeviceConnected;
    Event<TrackedDevice> OnDeviceDisconnected;

private:
    friend class DevicePolling;

    static HeadsetState Absent();
    void Poll(float unscaledDelta);
    void AnnounceDevices();
    void AnnouncePresence();

    std::unique_ptr<HeadsetBackend> m_backend;
    HeadsetState m_state = Absent();
    PerSide<TrackedController> m_controllers;
    std::optional<HeadsetHints> m_appliedHints;
    std::array<bool, 4> m_announcedDevices{};  ///< By role.
    bool m_announcedMounted = false;
    bool m_announcedFocus = false;
    bool m_announcedSuspended = false;
};

}  // namespace engine
