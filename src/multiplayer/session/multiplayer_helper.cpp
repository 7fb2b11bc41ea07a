/*
 * Passes simple calls on to the session managers that exist at the moment of the call, and does
 * nothing when there is none. Connections name no region and arrive in the hub's interior. The
 * calls return before the connection is made, as the manager runs it as a routine.
 */
#include "multiplayer/session/multiplayer_helper.h"

#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(MultiplayerHelper) {
    OPERATION(Login);
    OPERATION(AutoConnect);
    OPERATION(AutoConnectLocalNetwork);
    OPERATION(HostPrivate);
    OPERATION(Disconnect);
}

namespace {

MultiplayerManager* Manager() { return MultiplayerManager::Instance.Get(); }

}  // namespace

void MultiplayerHelper::Login() {
    if (ServerManager::Instance) ServerManager::Instance->LoginSync();
}

void MultiplayerHelper::AutoConnect() {
    if (MultiplayerManager* manager = Manager()) {
        manager->Connect(std::nullopt, true, std::nullopt, AreaType::SocialHubInterior);
    }
}

void MultiplayerHelper::ConnectToRoom(const engine::net::SessionInfo& sessionInfo) {
    if (MultiplayerManager* manager = Manager()) {
        // The listed visibility is passed on because the manager treats public and private rooms
        // differently.
        manager->Connect(sessionInfo.name, sessionInfo.isVisible, std::nullopt, AreaType::SocialHubInterior);
    }
}

void MultiplayerHelper::ConnectToRoom(const std::string& roomName) {
    if (MultiplayerManager* manager = Manager()) {
        manager->Connect(roomName, true, std::nullopt, AreaType::SocialHubInterior);
    }
}

void MultiplayerHelper::AutoConnectLocalNetwork() {
    // Takes no room name, since the manager uses the device's outward address as one: devices
    // behind the same router meet in one room.
    if (MultiplayerManager* manager = Manager()) manager->ConnectLocalNetwork();
}

void MultiplayerHelper::HostPrivate() {
    if (MultiplayerManager* manager = Manager()) {
        (void)manager->HostPrivate(std::nullopt, std::nullopt, AreaType::SocialHubInterior);
    }
}

void MultiplayerHelper::Disconnect() {
    if (MultiplayerManager* manager = Manager()) manager->Disconnect(AreaType::SocialHubExteriorExit);
}

}  // namespace orvex
