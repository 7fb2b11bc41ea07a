#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _ENetPeer;

namespace engine::net {
class NetClock;
}

namespace engine::net::detail {

/// Sent with every request to connect: a listener drops a request without it before the request takes a peer.
inline constexpr std::uint32_t kConnectTag = 0x4F525601;
/// A listener answers a request to connect that does not bring back the cookie of its address with that cookie, in a
/// datagram of its own, and keeps nothing of it: a request takes a peer only once its sender has shown that it
/// receives what is sent to its address. A cookie is good for this long at least, and twice as long at most.
inline constexpr float kCookieSeconds = 10;
/// What a client does with the cookie that a listener answered its connecting peer's request with: the request goes
/// again at once, with the cookie as its id.
void BringBackCookie(_ENetPeer& peer, std::uint32_t cookie);

/// A connection of a transport, never reused by it. 0 is none.
using PeerId = std::uint32_t;

enum class Channel : std::uint8_t {
    Reliable = 0,    ///< Arrives once, in order.
    Unreliable = 1,  ///< May be lost; a late one is dropped; split and joined when larger than a datagram.
};

using PublicKey = std::array<std::uint8_t, 32>;

/// A long-lived key pair of a host or a lobby, from the system's random source.
struct KeyPair {
    PublicKey publicKey{};
    std::array<std::uint8_t, 32> secretKey{};
    static KeyPair Generate();
};

/// Why a connection ended.
enum class DisconnectCause : std::uint8_t {
    Closed,    ///< The other side disconnected, with a code.
    TimedOut,  ///< Silence longer than the time-out, or no answer to a connection attempt, on either side: a side
               ///< that gives up on a connection tells the other so.
    Refused,   ///< The handshake failed: a wrong key, or a datagram that did not authenticate during it.
    Local,     ///< This side disconnected.
};

struct TransportEvent {
    enum class Kind : std::uint8_t { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    PeerId peer = 0;
    Channel channel = Channel::Reliable;
    DisconnectCause cause = DisconnectCause::Closed;
    std::uint32_t code = 0;          ///< The other side's disconnect code.
    std::vector<std::uint8_t> data;  ///< Decrypted and authenticated.
};

struct TransportOptions {
    int maxPeers = 16;
    float timeoutSeconds = 20;  ///< Silence after which a connection is gone.
    /// How long a connection attempt may wait for the other side's next step of the handshake: an attempt that hears
    /// from the other side goes on, up to `handshakeLimitSeconds` in all.
    float connectTimeoutSeconds = 5;
    float handshakeLimitSeconds = 30;
    /// How long a request to connect that has not finished the datagrams' own handshake may hold a peer of a listening
    /// transport. When every peer is taken, a new request takes the place of the oldest such one, or of a connection
    /// still in its handshake, that has had a few seconds to finish, so that those who finish it find room.
    float halfOpenSeconds = 10;
    /// Whether, before those, a connection that has said nothing since its handshake gives way at once: for a host,
    /// whose players' first message comes with the handshake's last word. A lobby decides itself whom it lets go.
    bool silentGivesWay = false;
    /// Lines about the requests to connect that a listener turns away, at most one a second: the first in full, the
    /// rest as one line of counts. A flood of requests that are only answered with a cookie is told the same way.
    std::function<void(const std::string&)> log;
    std::uint32_t maxPacketBytes = 256 * 1024;
    std::uint32_t maxWaitingBytes = 1024 * 1024;
};

struct TransportStatistics {
    /// Every byte of every UDP payload, the transport's headers included.
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t datagramsSent = 0;
    std::uint64_t datagramsReceived = 0;
    /// Payloads that failed authentication, replays among them: dropped unread.
    std::uint64_t rejected = 0;
    /// Requests to connect dropped before they took a peer (not this protocol's, to a transport that does not listen,
    /// or with every peer taken by connections that may not give way), and those that gave their peer up unfinished,
    /// for their time or for a newer one.
    std::uint64_t refusedRequests = 0;
    std::uint64_t expiredRequests = 0;
    /// Requests to connect answered with a cookie, which took nothing.
    std::uint64_t cookiesSent = 0;
};

/// Encrypted datagrams over ENet. Every payload is encrypted and authenticated with keys that the two sides agreed
/// when they connected (libsodium's key exchange and AEAD, a counter as nonce); one that fails is dropped and counted,
/// never handed on. A connection is reported only once the handshake has succeeded. Single-threaded: everything runs
/// on the thread that calls `Service`, by the transport's clock. ENet keeps one time for the whole process, which a
/// transport on any clock but the real one sets before each call: such transports share one thread, and none on the
/// real clock (an embedded lobby's, say) runs in the same process meanwhile.
class Transport {
public:
    static std::unique_ptr<Transport> Create(const NetClock& clock, TransportOptions options);
    /// Sends what is queued, then ends every connection left as `DisconnectNow` does, with the code of its
    /// `Disconnect` if one was asked (0 otherwise): a game that quits says goodbye without waiting for an answer.
    virtual ~Transport() = default;

    /// Takes connections at that address ("127.0.0.1:0" picks a free port), proving itself with `keys`: a client
    /// that knows the public key agrees on session keys that no one else can, one that does not is told it in the
    /// handshake. False when the address cannot be bound.
    virtual bool Listen(const std::string& address, const KeyPair& keys) = 0;
    /// Opens a client transport, bound to nothing in particular. False when no socket can be had.
    virtual bool Open() = 0;
    /// Starts a connection. With `serverKey`, a server that cannot prove that key is refused; without, the key that
    /// it offers is taken (for a lobby, whose key nobody knows in advance). 0 for an address that does not parse. The
    /// request goes again with the cookie that the listener answers it with; the handshake's last word waits for a
    /// `Send` after `Connected`, until the next `Flush` or `Service` at most, so that the first message rides with it.
    /// A listener knows a request by its address, port and cookie, and the cookie of one address and port stays the
    /// same for up to twice `kCookieSeconds`: a new connection to a listener that may still hold an earlier one from
    /// this socket goes from a transport of its own, or it counts there as a repeat of the earlier request.
    virtual PeerId Connect(const std::string& address, const std::optional<PublicKey>& serverKey) = 0;

    /// False when the peer is not connected or the payload is over the limit. Without `keepOrder`, a late unreliable
    /// payload is delivered all the same (once); it must then fit one datagram.
    virtual bool Send(PeerId peer, Channel channel, std::span<const std::uint8_t> payload, bool keepOrder = true) = 0;
    /// Sends what is queued, then ends it; a `Disconnected` event follows for it, with `Local`. The other side hears
    /// `code`, which is below 0xFFFFFFFF (the wire keeps 0 for a time-out).
    virtual void Disconnect(PeerId peer, std::uint32_t code) = 0;
    /// Ends it at once, with a word to the other side but no waiting, and no event. The word is never answered, so it
    /// goes several times over, each copy a datagram of its own, that a loss or two may not keep it from the other
    /// side.
    virtual void DisconnectNow(PeerId peer, std::uint32_t code) = 0;

    /// Receives and decrypts whatever has arrived, adding events in order. Never blocks.
    virtual void Service(std::vector<TransportEvent>& events) = 0;
    /// Sends whatever is queued now.
    virtual void Flush() = 0;

    /// "127.0.0.1:PORT".
    virtual std::string LocalAddress() const = 0;
    virtual std::string PeerAddress(PeerId peer) const = 0;
    /// Seconds, as the transport measures it.
    virtual float RoundTripTime(PeerId peer) const = 0;
    virtual const TransportStatistics& Statistics() const = 0;
};

/// "host:port" of an IPv4 address or "localhost"; false for anything else. `host` is in the machine's byte order:
/// 127.0.0.1 is 0x7F000001.
bool ParseAddress(const std::string& text, std::uint32_t& host, std::uint16_t& port);

}  // namespace engine::net::detail
