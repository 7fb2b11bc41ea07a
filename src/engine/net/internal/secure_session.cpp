/*
 * Runs the handshake of one connection and seals its packets with libsodium: `crypto_kx` derives
 * one key per direction, and ChaCha20-Poly1305 authenticates under them. `Open` goes by the stage:
 * a server moves from `AwaitingHello` through `AwaitingFinished` to `Established`, a client from
 * `AwaitingServerHello` straight to `Established`. Both directions keep state per channel:
 * `m_nextCounter` gives a sent packet its nonce, and `m_windows` stops a received counter from
 * being taken twice. The client sends what `Hello` returns, each side sends on what `Open` leaves
 * in `reply`, and `Seal` works only once the stage is `Established`.
 */
#include "engine/net/internal/secure_session.h"

#include <stdexcept>
#include <utility>

#include <sodium.h>

namespace engine::net::detail {
namespace {

// The header writes these sizes as plain numbers (32-byte keys, a 16-byte tag in `Overhead`), so a
// mismatch with the library must stop the build before a call writes past an array.
static_assert(crypto_kx_PUBLICKEYBYTES == sizeof(PublicKey) && crypto_kx_SECRETKEYBYTES == 32);
static_assert(crypto_kx_SESSIONKEYBYTES == 32 && crypto_aead_chacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_aead_chacha20poly1305_ietf_ABYTES == 16);

enum PacketType : std::uint8_t { kHello = 1, kServerHello = 2, kFinished = 3, kData = 4 };

constexpr std::size_t kTagBytes = crypto_aead_chacha20poly1305_ietf_ABYTES;
// With a 32-byte key this is 33. It is also the offset of the tag in a server hello, which starts
// with the same type and key fields and so takes 33 + 16 = 49 bytes.
constexpr std::size_t kHelloBytes = 1 + sizeof(PublicKey);
constexpr std::size_t kServerHelloBytes = 1 + sizeof(PublicKey) + kTagBytes;
constexpr std::size_t kHeaderBytes = 1 + 4;
/// The nonce's channel byte of the server's proof, which uses neither channel's counters.
constexpr std::uint8_t kHandshakeChannel = 2;

using Nonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

// Byte 0 is the channel, bytes 1 to 3 stay zero, and the counter fills bytes 4 to 11, lowest
// first: 258 gives nonce[4] = 2 and nonce[5] = 1. Both channels seal with the same key, so the
// channel byte is what keeps their equal counters from repeating a nonce.
Nonce MakeNonce(std::uint8_t channel, std::uint64_t counter) {
    Nonce nonce{};
    nonce[0] = channel;
    for (int i = 0; i < 8; ++i) nonce[4 + i] = static_cast<std::uint8_t>(counter >> (8 * i));
    return nonce;
}

// The caller must have checked that the header is there. The top byte is cast before its shift
// because a promoted `int` would carry 0x80 and above into the sign bit.
std::uint32_t ReadCounter(std::span<const std::uint8_t> packet) {
    return packet[1] | packet[2] << 8 | packet[3] << 16 | static_cast<std::uint32_t>(packet[4]) << 24;
}

/// What the server's proof authenticates: both public keys of the exchange.
std::array<std::uint8_t, 1 + 2 * sizeof(PublicKey)> ProofData(const PublicKey& client, const PublicKey& server) {
    // Each side builds this for itself, so the order is fixed as client then server, whichever
    // side calls; swapped keys would make the proof fail.
    std::array<std::uint8_t, 1 + 2 * sizeof(PublicKey)> data{kServerHello};
    std::copy(client.begin(), client.end(), data.begin() + 1);
    std::copy(server.begin(), server.end(), data.begin() + 1 + sizeof(PublicKey));
    return data;
}

}  // namespace

void InitialiseEncryption() {
    // A failed start is remembered as well: later calls do not try again, they throw too.
    static const bool ready = sodium_init() >= 0;  // Thread-safe, and 1 when it already ran.
    if (!ready) throw std::runtime_error("The encryption library cannot start: the system has no random source");
}

KeyPair KeyPair::Generate() {
    InitialiseEncryption();
    KeyPair keys;
    crypto_kx_keypair(keys.publicKey.data(), keys.secretKey.data());
    return keys;
}

// Changes nothing, so it can be asked before a packet is authenticated. With the newest at 2000,
// an unordered channel still looks up 977 (1023 behind) but refuses 976 (1024 behind). The
// subtraction cannot wrap, as a counter above the newest has already returned.
bool ReplayWindow::IsFresh(std::uint32_t counter) const {
    if (!m_any || counter > m_newest) return true;
    if (m_ordered || m_newest - counter >= Size) return false;
    return !m_seen[counter % Size];
}

void ReplayWindow::Mark(std::uint32_t counter) {
    if (m_any && counter <= m_newest) {
        m_seen[counter % Size] = true;
        return;
    }
    // After a jump of a whole window no recorded counter is still within reach, so every slot is
    // stale.
    if (!m_any || counter - m_newest >= Size) {
        m_seen.reset();
    } else {
        // The slots of the skipped counters may hold marks from counters 1024 lower. Going from
        // 1030 to 1033 clears slots 7 and 8, so 1031 and 1032 can still arrive late even if 7 and
        // 8 were seen.
        for (std::uint32_t skipped = m_newest + 1; skipped != counter; ++skipped) m_seen[skipped % Size] = false;
    }
    m_seen[counter % Size] = true;
    m_newest = counter;
    m_any = true;
}

SecureSession SecureSession::Client(const std::optional<PublicKey>& serverKey, const KeyPair& own) {
    InitialiseEncryption();
    SecureSession session;
    session.m_stage = Stage::AwaitingServerHello;
    session.m_expectedKey = serverKey;
    session.m_own = own;
    return session;
}

SecureSession SecureSession::Server(const KeyPair& keys) {
    InitialiseEncryption();
    SecureSession session;
    // The stage keeps its default, `AwaitingHello`, which is where a server starts.
    session.m_isServer = true;
    session.m_own = keys;
    return session;
}

SecureSession::SecureSession(SecureSession&& other) noexcept { *this = std::move(other); }

SecureSession& SecureSession::operator=(SecureSession&& other) noexcept {
    // Without this, a self-assignment would wipe the session's own keys below.
    if (this == &other) return *this;
    m_isServer = other.m_isServer;
    m_stage = other.m_stage;
    m_justEstablished = other.m_justEstablished;
    m_expectedKey = other.m_expectedKey;
    m_own = other.m_own;
    m_receiveKey = other.m_receiveKey;
    m_sendKey = other.m_sendKey;
    m_nextCounter = other.m_nextCounter;
    m_windows = other.m_windows;
    // Assigning an array leaves the source's bytes in place, so the keys are wiped here once
    // copied, and a single session holds them.
    sodium_memzero(other.m_own.secretKey.data(), other.m_own.secretKey.size());
    sodium_memzero(other.m_receiveKey.data(), other.m_receiveKey.size());
    sodium_memzero(other.m_sendKey.data(), other.m_sendKey.size());
    return *this;
}

SecureSession::~SecureSession() {
    // `sodium_memzero` is used because a plain `memset` on an object about to die may be optimised
    // away.
    sodium_memzero(m_own.secretKey.data(), m_own.secretKey.size());
    sodium_memzero(m_receiveKey.data(), m_receiveKey.size());
    sodium_memzero(m_sendKey.data(), m_sendKey.size());
}

std::vector<std::uint8_t> SecureSession::Hello() const {
    if (m_isServer) return {};
    std::vector<std::uint8_t> hello{kHello};
    hello.insert(hello.end(), m_own.publicKey.begin(), m_own.publicKey.end());
    return hello;
}

SecureSession::Outcome SecureSession::Open(Channel channel, std::span<const std::uint8_t> packet,
                                           std::vector<std::uint8_t>& payload, std::vector<std::uint8_t>& reply) {
    // Cleared before anything can fail, so that no outcome leaves the bytes of an earlier call.
    payload.clear();
    reply.clear();
    const bool reliable = channel == Channel::Reliable;
    switch (m_stage) {
        case Stage::AwaitingHello: return reliable ? OpenHello(packet, reply) : Outcome::Refused;
        case Stage::AwaitingServerHello: return reliable ? OpenServerHello(packet, reply) : Outcome::Refused;
        case Stage::AwaitingFinished: {
            const Outcome outcome = OpenSealed(channel, packet, payload);
            // Until the client has proved its key, a packet that does not open ends the
            // connection; once established, the same failure only drops the packet.
            return outcome == Outcome::Rejected ? Outcome::Refused : outcome;
        }
        case Stage::Established: return OpenSealed(channel, packet, payload);
    }
    return Outcome::Rejected;
}

SecureSession::Outcome SecureSession::OpenHello(std::span<const std::uint8_t> packet,
                                                std::vector<std::uint8_t>& reply) {
    // The exact size matters: the copy below takes everything after the type byte into a fixed
    // array.
    if (packet.size() != kHelloBytes || packet[0] != kHello) return Outcome::Refused;
    PublicKey client;
    std::copy(packet.begin() + 1, packet.end(), client.begin());
    // The library gives the receive key first and the send key second; the client's call mirrors
    // it, so one side's send key is the other's receive key. It fails on a public key that it
    // cannot accept.
    if (crypto_kx_server_session_keys(m_receiveKey.data(), m_sendKey.data(), m_own.publicKey.data(),
                                      m_own.secretKey.data(), client.data()) != 0) {
        return Outcome::Refused;
    }
    const auto proofData = ProofData(client, m_own.publicKey);
    const Nonce nonce = MakeNonce(kHandshakeChannel, 0);
    reply.assign(kServerHelloBytes, 0);
    reply[0] = kServerHello;
    std::copy(m_own.publicKey.begin(), m_own.publicKey.end(), reply.begin() + 1);
    // The message is empty, so the output is the 16-byte tag alone, written at offset 33 of the
    // reply sized above.
    crypto_aead_chacha20poly1305_ietf_encrypt(reply.data() + kHelloBytes, nullptr, nullptr, 0, proofData.data(),
                                              proofData.size(), nullptr, nonce.data(), m_sendKey.data());
    // The keys exist now, but `Seal` still returns false until a packet from the client has
    // opened.
    m_stage = Stage::AwaitingFinished;
    return Outcome::None;
}

SecureSession::Outcome SecureSession::OpenServerHello(std::span<const std::uint8_t> packet,
                                                      std::vector<std::uint8_t>& reply) {
    if (packet.size() != kServerHelloBytes || packet[0] != kServerHello) return Outcome::Refused;
    PublicKey server;
    std::copy(packet.begin() + 1, packet.begin() + kHelloBytes, server.begin());
    // Without an expected key, any server key passes here, and the proof below shows only that the
    // sender holds the matching secret.
    if (m_expectedKey && sodium_memcmp(server.data(), m_expectedKey->data(), server.size()) != 0) {
        return Outcome::Refused;
    }
    if (crypto_kx_client_session_keys(m_receiveKey.data(), m_sendKey.data(), m_own.publicKey.data(),
                                      m_own.secretKey.data(), server.data()) != 0) {
        return Outcome::Refused;
    }
    const auto proofData = ProofData(m_own.publicKey, server);
    const Nonce nonce = MakeNonce(kHandshakeChannel, 0);
    // There is no plaintext to write, hence the null output: the call only verifies the tag, with
    // the receive key that matches the server's send key.
    if (crypto_aead_chacha20poly1305_ietf_decrypt(nullptr, nullptr, nullptr, packet.data() + kHelloBytes, kTagBytes,
                                                  proofData.data(), proofData.size(), nonce.data(),
                                                  m_receiveKey.data()) != 0) {
        return Outcome::Refused;
    }
    m_stage = Stage::Established;
    m_justEstablished = true;
    // `Seal` refuses before this stage, so this packet takes counter 0 of the reliable channel and
    // the first payload there takes 1.
    SealTyped(kFinished, Channel::Reliable, {}, reply);
    return Outcome::None;
}

SecureSession::Outcome SecureSession::OpenSealed(Channel channel, std::span<const std::uint8_t> packet,
                                                 std::vector<std::uint8_t>& payload) {
    // The minimum of 21 bytes is what lets the counter be read and `Overhead` be subtracted below
    // without wrapping.
    if (packet.size() < Overhead || (packet[0] != kData && packet[0] != kFinished)) return Outcome::Rejected;
    const bool finished = packet[0] == kFinished;
    // The client's last word is the first on its reliable channel, which the window then takes once; an unreliable
    // payload sent with it may come first, and have ended the handshake already.
    if (finished && (!m_isServer || channel != Channel::Reliable)) return Outcome::Rejected;
    const auto index = static_cast<std::size_t>(channel);
    const std::uint32_t counter = ReadCounter(packet);
    if (!m_windows[index].IsFresh(counter)) return Outcome::Rejected;

    const Nonce nonce = MakeNonce(static_cast<std::uint8_t>(channel), counter);
    payload.resize(packet.size() - Overhead);
    // The type byte goes in as associated data. The counter needs no such place, because altering
    // it changes the nonce and the tag then fails.
    if (crypto_aead_chacha20poly1305_ietf_decrypt(payload.data(), nullptr, nullptr, packet.data() + kHeaderBytes,
                                                  packet.size() - kHeaderBytes, packet.data(), 1, nonce.data(),
                                                  m_receiveKey.data()) != 0) {
        payload.clear();
        return Outcome::Rejected;
    }
    // Marked only after authentication: a forged packet with a high counter would otherwise move
    // the window and shut out genuine ones.
    m_windows[index].Mark(counter);
    if (m_stage == Stage::AwaitingFinished) {
        m_stage = Stage::Established;
        m_justEstablished = true;
    }
    return finished ? Outcome::None : Outcome::Payload;
}

bool SecureSession::TakeEstablished() { return std::exchange(m_justEstablished, false); }

bool SecureSession::Seal(Channel channel, std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& packet) {
    // The stage is tested first, so a refused call uses up no counter.
    return m_stage == Stage::Established && SealTyped(kData, channel, payload, packet);
}

bool SecureSession::SealTyped(std::uint8_t type, Channel channel, std::span<const std::uint8_t> payload,
                              std::vector<std::uint8_t>& packet) {
    const auto index = static_cast<std::size_t>(channel);
    const std::uint64_t counter = m_nextCounter[index];
    // The stored counter is 64 bits wide so that it can pass the limit: 4294967295 is still sent,
    // then it stands at 4294967296 and every later call fails. Wrapping to 0 would reuse a nonce
    // under the same key.
    if (counter > UINT32_MAX) return false;
    m_nextCounter[index] = counter + 1;

    packet.resize(payload.size() + Overhead);
    // Must be set before the encryption, which reads it from the packet as associated data.
    packet[0] = type;
    for (int i = 0; i < 4; ++i) packet[1 + i] = static_cast<std::uint8_t>(counter >> (8 * i));
    const Nonce nonce = MakeNonce(static_cast<std::uint8_t>(channel), counter);
    crypto_aead_chacha20poly1305_ietf_encrypt(packet.data() + kHeaderBytes, nullptr, payload.data(), payload.size(),
                                              packet.data(), 1, nullptr, nonce.data(), m_sendKey.data());
    return true;
}

}  // namespace engine::net::detail
