#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;

namespace engine::net {

/// A stranger that asks a listener to connect, as the datagrams' own protocol asks, and never finishes: each request is
/// one datagram with an id of its own, from one of its loopback sockets in turn (127.0.0.2, 127.0.0.3 and so on), and
/// the answers are only counted. One that `bringsCookies` asks again with each cookie that it is answered with, as a
/// sender that receives at its address can.
class HalfOpenRequests {
public:
    explicit HalfOpenRequests(int addresses = 1, bool bringsCookies = false);
    ~HalfOpenRequests();
    HalfOpenRequests(const HalfOpenRequests&) = delete;
    HalfOpenRequests& operator=(const HalfOpenRequests&) = delete;

    /// Sends `count` requests to "127.0.0.1:PORT", each carrying `tag` where the game carries its own.
    void Send(const std::string& address, int count, std::uint32_t tag);
    /// Sends one request from socket `from` with `id`, which is where a request brings its cookie.
    void SendWithId(const std::string& address, std::size_t from, std::uint32_t id, std::uint32_t tag);
    /// Reads what has come back: answers that take a request on, words that end one, and cookies.
    void Receive();

    int accepted = 0;             ///< Answers that the listener took a request on, each copy counted.
    int ended = 0;                ///< Words that it gave one up.
    std::vector<int> acceptedAt;  ///< `accepted`, by the socket that they came to.
    /// The cookies that came back, by the socket that they came to, in order.
    std::vector<std::vector<std::uint32_t>> cookies;

private:
    std::vector<int> m_sockets;
    bool m_bringsCookies;
    std::string m_target;
    std::uint32_t m_tag = 0;
    std::uint32_t m_nextId = 1;
    std::size_t m_nextSocket = 0;
};

/// A stranger that finishes the datagrams' own handshake, from several loopback addresses as `HalfOpenRequests` does,
/// bringing back its cookies, and then says nothing: its connections answer what that protocol asks of them
/// (acknowledgements, pings). One that `finishesKeyExchange` also finishes the game's key exchange, and only then
/// falls silent.
class UnfinishedHandshakes {
public:
    explicit UnfinishedHandshakes(int addresses = 1, bool finishesKeyExchange = false);
    ~UnfinishedHandshakes();
    UnfinishedHandshakes(const UnfinishedHandshakes&) = delete;
    UnfinishedHandshakes& operator=(const UnfinishedHandshakes&) = delete;

    /// Asks "127.0.0.1:PORT" `count` times, with the game's tag.
    void Connect(const std::string& address, int count);
    /// Serves the connections at `milliseconds` of the clock that the transports keep.
    void Serve(std::uint64_t milliseconds);

    int connected = 0;  ///< Connections that finished the datagrams' handshake.
    int exchanged = 0;  ///< Of those, the ones that finished the key exchange.
    int ended = 0;      ///< Of those, the ones that the listener gave up.

private:
    struct Exchange;
    std::vector<_ENetHost*> m_hosts;
    std::vector<Exchange*> m_exchanges;
    bool m_finishesKeyExchange;
    std::size_t m_nextHost = 0;
};

}  // namespace engine::net
