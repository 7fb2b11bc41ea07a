#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace orvex {

/// Binds buttons to the session's operations; the developer lobby menus build on it.
class MultiplayerHelper : public Component {
    DECLARE_TYPE(MultiplayerHelper, Component);

public:
    /// Logs in to the lobby, without waiting for it.
    void Login();
    /// Any open public room, arriving in the Social Hall.
    virtual void AutoConnect();
    /// That room of the lobby's list, public or private as it is listed.
    virtual void ConnectToRoom(const engine::net::SessionInfo& sessionInfo);
    /// That public room.
    virtual void ConnectToRoom(const std::string& roomName);
    virtual void AutoConnectLocalNetwork();
    /// A new private room under a fresh invite code.
    virtual void HostPrivate();
    /// Leaves the session for the hub's exterior exit.
    virtual void Disconnect();
};

}  // namespace orvex
