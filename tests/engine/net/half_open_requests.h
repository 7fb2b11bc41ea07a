#pragma once

#include <cstdint>
#include <string>

struct _ENetHost;

namespace engine::net {

/// A stranger that asks a listener to connect, as the datagrams' own protocol asks, and never finishes: each request is
/// one datagram with an id of its own, from one loopback socket, and the answers are only counted.
class HalfOpenRequests {
public:
    HalfOpenRequests();
    ~HalfOpenRequests();
    HalfOpenRequests(const HalfOpenRequests&) = delete;
    HalfOpenRequests& operator=(const HalfOpenRequests&) = delete;

    /// Sends `count` requests to "127.0.0.1:PORT", each carrying `tag` where the game carries its own.
    void Send(const std::string& address, int count, std::uint32_t tag);
    /// Reads what has come back: answers that take a request on, and words that end one.
    void Receive();

    int accepted = 0;  ///< Answers that the listener took a request on, each copy counted.
    int ended = 0;     ///< Words that it gave one up.

private:
    int m_socket = -1;
    std::uint32_t m_nextId = 1;
};

/// A stranger that finishes the datagrams' own handshake and never the game's: its connections answer what that
/// protocol asks of them (acknowledgements, pings) and say nothing else.
class UnfinishedHandshakes {
public:
    UnfinishedHandshakes();
    ~UnfinishedHandshakes();
    UnfinishedHandshakes(const UnfinishedHandshakes&) = delete;
    UnfinishedHandshakes& operator=(const UnfinishedHandshakes&) = delete;

    /// Asks "127.0.0.1:PORT" `count` times, with the game's tag.
    void Connect(const std::string& address, int count);
    /// Serves the connections at `milliseconds` of the clock that the transports keep.
    void Serve(std::uint64_t milliseconds);

    int connected = 0;  ///< Connections that finished the datagrams' handshake.
    int ended = 0;      ///< Of those, the ones that the listener gave up.

private:
    _ENetHost* m_host = nullptr;
};

}  // namespace engine::net
