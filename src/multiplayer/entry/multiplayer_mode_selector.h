#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class TeleportPortalMultiplayer;

/// The toggles that tell the multiplayer portal whether it joins a public room, hosts a private one or joins a private
/// one. A portal starts public.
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
    void OnStart() override;

    Ref<TeleportPortalMultiplayer> m_portal;
};

}  // namespace orvex
