/*
 * Holds the latest headset state and announces what changed in it. Poll gives the backend new
 * hints, lets it poll, takes over its state and latches the controllers before it raises any
 * event, so handlers see the new state. The last announced values are kept apart from the state,
 * which is how a change is recognized and raised once. Without a backend the state stays as it is.
 */
#include "engine/input/headset.h"

#include <algorithm>

#include "engine/input/device_polling.h"
#include "engine/scene/per_run.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

PerRun<Headset> s_headset;

/// Brings `announced` up to date and says whether it changed.
bool Announce(bool& announced, bool value) { return std::exchange(announced, value) != value; }

}  // namespace

bool TrackedDevice::IsValid() const {
    const Headset& headset = Headset::Get();
    switch (role) {
        case Role::None: return false;
        case Role::Head: return headset.IsHeadTracked();
        case Role::LeftHand: return headset.Controller(ControllerSide::Left).IsConnected();
        case Role::RightHand: return headset.Controller(ControllerSide::Right).IsConnected();
    }
    return false;
}

Headset::Headset() { DevicePolling::Start(); }

Headset& Headset::Get() { return *s_headset; }

HeadsetState Headset::Absent() {
    return {.headTracked = false,
            .controllers = {{.connected = false}, {.connected = false}},
            .mounted = false,
            .focused = false};
}

void Headset::SetBackend(std::unique_ptr<HeadsetBackend> backend) {
    m_backend = std::move(backend);
    // An empty optional differs from any hints, so the next Poll passes them to the new backend
    // even if they have not changed.
    m_appliedHints.reset();
    // Components ask for the type and the refresh rate when they are created, which can be before the first frame.
    m_state = m_backend ? m_backend->State() : Absent();
    // The controllers take on the new state at once, while the events wait for the next Poll.
    for (ControllerSide side : kControllerSides) m_controllers[side].Latch(m_state.controllers[side]);
}

void Headset::Vibrate(ControllerSide side, float frequency, float amplitude) {
    // Out of range values are clamped, so 1.5 becomes 1. The controller records the result even
    // when there is no backend.
    const ControllerVibration vibration{std::clamp(frequency, 0.f, 1.f), std::clamp(amplitude, 0.f, 1.f)};
    m_controllers[side].m_vibration = vibration;
    if (m_backend) m_backend->Vibrate(side, vibration);
}

void Headset::Poll(float unscaledDelta) {
    if (m_backend) {
        if (m_appliedHints != Hints) m_backend->Apply(m_appliedHints.emplace(Hints));
        m_backend->Poll(unscaledDelta);
        m_state = m_backend->State();
    }
    for (ControllerSide side : kControllerSides) m_controllers[side].Latch(m_state.controllers[side]);
    AnnounceDevices();
    AnnouncePresence();
}

void Headset::AnnounceDevices() {
    using enum TrackedDevice::Role;
    for (const TrackedDevice device : {TrackedDevice{Head}, TrackedDevice{LeftHand}, TrackedDevice{RightHand}}) {
        const bool connected = device.IsValid();
        // With nobody listening, the connection stays unannounced and a handler added later still
        // hears of it. If the device goes away before that, nothing has changed and no disconnect
        // is raised.
        if (connected && !OnDeviceConnected.HasHandlers()) continue;
        if (!Announce(m_announcedDevices[static_cast<size_t>(device.role)], connected)) continue;
        (connected ? OnDeviceConnected : OnDeviceDisconnected).Raise(device);
    }
}

void Headset::AnnouncePresence() {
    if (Announce(m_announcedFocus, m_state.focused)) {
        // The runtime learns of the new focus before the handlers do.
        Runtime::SetFocused(m_state.focused);
        (m_state.focused ? OnInputFocusAcquired : OnInputFocusLost).Raise();
    }
    const bool heard = !m_state.mounted || OnMounted.HasHandlers();
    // The order of the test matters: Announce would record the mounting even if nobody heard it,
    // and a later handler would miss it.
    if (heard && Announce(m_announcedMounted, m_state.mounted)) (m_state.mounted ? OnMounted : OnUnmounted).Raise();
    if (Announce(m_announcedSuspended, m_state.suspended)) Runtime::SetPaused(m_state.suspended);
}

}  // namespace engine
