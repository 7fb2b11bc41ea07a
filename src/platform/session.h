#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/net/types.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace engine::net {
class Runner;
}

namespace orvex::Platform {

/// The multiplayer session manager, as the rest of the game sees it.
class ISession : public Interface {
public:
    /// A session is running and has been set up.
    virtual bool Initialized() const = 0;
    virtual bool InGame() const = 0;
    virtual bool IsFull() const = 0;
    virtual bool IsPublic() const = 0;
    /// This device has joined rather than hosts.
    virtual bool IsClient() const = 0;
    virtual int NumSpawnedPlayers() const = 0;
    /// For a private session this is its invite code: never log it.
    virtual std::string RoomName() const = 0;
    virtual std::string SessionName() const = 0;
    virtual std::string Region() const = 0;
};

struct ConnectRequest {
    /// Without one: any public session, or a new private one under a fresh invite code.
    std::optional<std::string> roomName;
    bool isPublic = true;
    std::optional<std::string> region;  ///< Without one: the default.
    AreaType area = AreaType::Unknown;  ///< Where the player arrives.
};

/// What takes the player into a session and out again.
class ISessionFlow : public Interface {
public:
    virtual bool IsConnectingOrDisconnecting() const = 0;
    /// Starts connecting. Gives the room's name, which is empty when any public room will do.
    virtual std::string Connect(const ConnectRequest& request) = 0;
    virtual void Disconnect(AreaType area) = 0;
};

/// All that the single-player game knows of multiplayer, which puts itself behind `Current` and `Flow` and raises the
/// events. With nobody there, the player is in no session and cannot connect.
struct Session {
    static inline PerRun<Ref<ISession>> Current;
    static inline PerRun<Ref<ISessionFlow>> Flow;

    // The session manager raises these, and knows them by the same names.
    /// Only ever with true: a failed start is told by its result.
    static inline PerRun<Event<bool>> OnStartGame;
    /// After the host's spawns for that player.
    static inline PerRun<Event<engine::net::Runner&, engine::net::PlayerRef>> OnPlayerConnected;
    /// Before that player's object is despawned.
    static inline PerRun<Event<engine::net::Runner&, engine::net::PlayerRef>> OnPlayerDisconnected;
    /// After a shutdown has been handled and the manager reset, for every reason, `Ok` included.
    static inline PerRun<Event<engine::net::ShutdownReason>> OnSessionEnded;

    /// The text that builds which can play together share: the project's "networkVersion".
    static std::string NetworkVersion();

    static bool InGame() { return Current && Current->InGame(); }
    static bool IsConnectingOrDisconnecting() { return Flow && Flow->IsConnectingOrDisconnecting(); }

    /// As `ISessionFlow::Connect`. Without multiplayer it logs an error and gives nothing.
    static std::optional<std::string> Connect(const ConnectRequest& request);
    static void Disconnect(AreaType area);
};

}  // namespace orvex::Platform
