#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/internal/transport.h"

namespace engine::net::detail {

/// Readies the encryption library, once for the process, from any thread. Throws when the system has no random source.
void InitialiseEncryption();

/// The counters of one direction of one channel that have already been opened. An ordered channel takes only counters
/// above the newest; an unordered one also takes a late counter within the window below it, once.
class ReplayWindow {
public:
    static constexpr std::uint32_t Size = 1024;

    explicit ReplayWindow(bool ordered) : m_ordered(ordered) {}

    bool IsFresh(std::uint32_t counter) const;
    /// Records a counter that `IsFresh` allowed and that authenticated.
    void Mark(std::uint32_t counter);

private:
    bool m_ordered;
    bool m_any = false;
    std::uint32_t m_newest = 0;
    std::bitset<Size> m_seen;  ///< By counter modulo the size, for the counters within the window below the newest.
};

/// One side of an encrypted connection: the handshake, then sealing and opening the packets of both channels.
///
/// The client speaks first with a fresh public key (`Hello`); the server answers with its long-lived public key and a
/// proof that it holds the secret one (an empty message sealed with the session key that only it can derive); the
/// client checks the key against the one it expects, if any, and the proof, and ends the handshake with a sealed
/// message of its own, after which each side has the other's proof. A packet is a type byte, a counter that is the
/// nonce and the sealed payload; the type is authenticated with it, and the nonce also names the channel, so a packet
/// moved to the other channel fails too.
class SecureSession {
public:
    /// A type byte, a 32-bit counter and the authentication tag.
    static constexpr std::size_t Overhead = 1 + 4 + 16;

    enum class Outcome : std::uint8_t {
        None,      ///< Nothing to hand on (a handshake step).
        Payload,   ///< `payload` holds what the other side sealed.
        Rejected,  ///< Failed authentication, replayed or out of place: drop it and count it.
        Refused,   ///< The handshake failed: end the connection.
    };

    /// A connecting side with a key pair of its own, which should be fresh for each connection. With `serverKey` the
    /// server must prove that key; without, it is told the server's key and takes it.
    static SecureSession Client(const std::optional<PublicKey>& serverKey, const KeyPair& own);
    static SecureSession Client(const std::optional<PublicKey>& serverKey) {
        return Client(serverKey, KeyPair::Generate());
    }
    static SecureSession Server(const KeyPair& keys);

    SecureSession(SecureSession&& other) noexcept;
    SecureSession& operator=(SecureSession&& other) noexcept;
    ~SecureSession();

    /// The client's first packet, to send on the reliable channel. Empty on a server.
    std::vector<std::uint8_t> Hello() const;

    /// Opens a packet that arrived on `channel`. A handshake step may put a packet in `reply`, for the reliable
    /// channel.
    Outcome Open(Channel channel, std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& payload,
                 std::vector<std::uint8_t>& reply);
    /// True once, after the packet that completed this side's handshake.
    bool TakeEstablished();
    bool IsEstablished() const { return m_stage == Stage::Established; }

    /// Seals a payload for `channel`. False before the handshake, or once the channel's counters are spent.
    bool Seal(Channel channel, std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& packet);

private:
    enum class Stage : std::uint8_t { AwaitingHello, AwaitingServerHello, AwaitingFinished, Established };
    using Key = std::array<std::uint8_t, 32>;

    SecureSession() = default;
    Outcome OpenHello(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& reply);
    Outcome OpenServerHello(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& reply);
    Outcome OpenSealed(Channel channel, std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& payload);
    bool SealTyped(std::uint8_t type, Channel channel, std::span<const std::uint8_t> payload,
                   std::vector<std::uint8_t>& packet);

    bool m_isServer = false;
    Stage m_stage = Stage::AwaitingHello;
    bool m_justEstablished = false;
    std::optional<PublicKey> m_expectedKey;
    KeyPair m_own;
    Key m_receiveKey{};
    Key m_sendKey{};
    std::array<std::uint64_t, 2> m_nextCounter{};  ///< By channel.
    std::array<ReplayWindow, 2> m_windows{ReplayWindow(true), ReplayWindow(false)};
};

}  // namespace engine::net::detail
