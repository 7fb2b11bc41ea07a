#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Toggle;
}

namespace orvex {

class TeleportPortalMultiplayer;

/// The toggles that tell the multiplayer portal whether it joins a public room, hosts a private one or joins a private
/// one. A portal starts public; in a session the board starts on the kind of room that the player is in.
class MultiplayerModeSelector : public Component {
    DECLARE_TYPE(MultiplayerModeSelector, Component);

public:
    /// The room that a private join goes to.
    static constexpr const char* kPrivateRoomName = "000000";

    // For the toggles: switching one off changes nothing, so the order in which a group reports a change is no matter.
    void SetModePublic(bool isOn);
    void SetModeHostPrivate(bool isOn);
    void SetModeJoinPrivate(bool isOn);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnSessionStarted(bool started);
    /// Switches on the toggle of the session's kind of room, whose own call then sets the portal.
    void ShowCurrentRoom();

    Ref<TeleportPortalMultiplayer> m_portal;
    // Optional: the board's toggles, one for each call above.
    Ref<engine::Toggle> m_publicToggle;
    Ref<engine::Toggle> m_hostPrivateToggle;
    Ref<engine::Toggle> m_joinPrivateToggle;
};

}  // namespace orvex
