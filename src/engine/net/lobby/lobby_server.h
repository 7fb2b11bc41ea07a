#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::net {
class NetClock;
}

namespace engine::net::detail {

/// The lobby: named lobbies, the rooms in each with their host's address, and the list of public rooms pushed to every
/// logged-in client whenever it changes. A room goes when its host unregisters it or its host's connection is lost,
/// within a few seconds. It relays nothing: hosts must be reachable by their clients.
///
/// What a stranger can hold is bounded: one address holds `maxClientsPerAddress` connections at most, and a connection
/// that has not logged in within `loginSeconds` is dropped. When every place is held, a new connection takes the place
/// of the oldest that has not logged in, of an address that holds more than its own; failing that, of one of the
/// address that holds the most, when that holds at least two more than its own (`MaxCcuReached` to it); failing that,
/// of the oldest that has not logged in, of an address that holds as many as its own.
class LobbyServer {
public:
    struct Options {
        int maxClients = 512;  ///< Connections beyond it are refused; each hosts one room at most.
        /// Connections from one IP address: a LAN party behind one router, every player with its own.
        int maxClientsPerAddress = 32;
        /// A game logs in as soon as it is connected, so this allows for a login that is lost and sent again a few
        /// times on a slow network.
        float loginSeconds = 10;
        float timeoutSeconds = 4;  ///< Silence after which a host's rooms are gone.
        /// The largest message that a client may send; a larger one is dropped and counted.
        std::uint32_t maxMessageBytes = 2048;
        /// One line for each session that starts or ends; refusals at most a line a second for each address.
        std::function<void(const std::string&)> log;
    };

    LobbyServer(const NetClock& clock, Options options);
    ~LobbyServer();

    /// False when the address cannot be bound.
    bool Listen(const std::string& address);
    std::string Address() const;
    /// Serves what has arrived. Never blocks.
    void Service();
    int RoomCount() const;
    /// Messages that did not decode, came on the wrong channel or were too large, and were dropped.
    std::uint64_t MalformedMessages() const;

    /// Serves on a thread of its own, by the real clock, until destroyed: the lobby that a game starts inside itself
    /// when it finds none. Make it with `RealClock()` and `Listen` first; the other members may then be called from
    /// any thread, and `log` is called on the lobby's.
    void StartThread();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine::net::detail
