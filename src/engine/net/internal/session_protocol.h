#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/net/internal/bytes.h"
#include "engine/net/internal/input_codec.h"
#include "engine/net/internal/join_ticket.h"
#include "engine/net/internal/snapshot_codec.h"
#include "engine/net/runner.h"

namespace engine::net::detail {

// What a host and its clients say to each other once connected: one message a transport payload, its type's byte
// and then its fields. Every message is declared here once, with what writes it and what reads it. A reader is given
// the message after its type's byte (`ReadType`), checks every field, and refuses a message with anything wrong or
// left over; what it reads may still name what does not exist, which the runner checks.

enum class MessageType : std::uint8_t {
    Join = 1,            ///< Client → host, reliable.
    Welcome = 2,         ///< Host → client, reliable.
    Refuse = 3,          ///< Host → client, reliable.
    Inputs = 4,          ///< Client → host, unreliable.
    Snapshot = 5,        ///< Host → client, unreliable.
    Rpc = 6,             ///< Either way, on the call's channel: `CallToHostMessage` one way, `CallMessage` the other.
    ReliableData = 7,    ///< Client → host, reliable.
    UnreliableData = 9,  ///< Either way, unreliable.
    VoiceData = 10,      ///< As `UnreliableData`, counted as voice.
};

/// The type of a message, read off its first byte; false for an empty message.
bool ReadType(ByteReader& in, MessageType& type);

/// What the statistics count a message as, by its first byte.
TrafficKind TrafficKindOf(std::span<const std::uint8_t> message);

inline constexpr std::size_t kMaxAppIdBytes = 64;
inline constexpr std::size_t kMaxAppVersionBytes = 128;
/// The most argument words of one call.
inline constexpr std::uint32_t kMaxCallWords = 4096;

/// A client's request to join, once its connection is made: the build, which the host must share, and the ticket that
/// the lobby gave it for the room, with its signature (see join_ticket.h). A join without a ticket is written as an
/// earlier build writes it, and read as one that has none.
struct JoinMessage {
    std::string appId;
    std::string appVersion;
    std::uint64_t fingerprint = 0;  ///< The network configuration's.
    std::vector<std::uint8_t> ticket;
    JoinProof proof{};

    bool operator==(const JoinMessage&) const = default;
};

/// The host's answer to a join that it takes in: the client's player (never the host's own, 1) and the host's tick.
struct WelcomeMessage {
    PlayerRef player;
    Tick tick = 0;

    bool operator==(const WelcomeMessage&) const = default;
};

/// The host's answer to a join that it turns away, before it closes the connection.
struct RefuseMessage {
    ShutdownReason reason = ShutdownReason::Ok;

    bool operator==(const RefuseMessage&) const = default;
};

/// A client's recent inputs, and the newest snapshot that it has. The records go as the input codec writes them, the
/// first against `known` when there is one (see input_codec.h).
struct InputsMessage {
    Tick acknowledged = 0;
    std::vector<InputRecord> records;
};

/// A call that a client makes, for the host to run or pass on: its target, its number on that behaviour (from 1), the
/// one player that it is for (none: every target), the client's tick, and the arguments.
struct CallToHostMessage {
    NetworkBehaviourId target;
    std::uint16_t index = 0;
    PlayerRef onlyTo;
    Tick tick = 0;  ///< As the sender says, unchecked.
    std::vector<Word> arguments;

    bool operator==(const CallToHostMessage&) const = default;
};

/// A call that the host passes to a client: who made it (as the host knows it), the tick of the snapshot that it
/// follows, its target and number, and the arguments.
struct CallMessage {
    PlayerRef source;
    Tick tick = 0;
    NetworkBehaviourId target;
    std::uint16_t index = 0;
    std::vector<Word> arguments;

    bool operator==(const CallMessage&) const = default;
};

/// The game's bytes, all the rest of the message: `SendReliableDataToServer`'s, and the unreliable kinds (voice
/// among them, by the type's byte).
struct DataMessage {
    MessageType type = MessageType::ReliableData;
    std::span<const std::uint8_t> data;
};

void Write(ByteWriter& out, const JoinMessage& message);
void Write(ByteWriter& out, const WelcomeMessage& message);
void Write(ByteWriter& out, const RefuseMessage& message);
/// The first record against `known`, a record of an earlier tick that the host has.
void Write(ByteWriter& out, const InputsMessage& message, const InputRecord* known = nullptr);
void Write(ByteWriter& out, const CallToHostMessage& message);
void Write(ByteWriter& out, const CallMessage& message);
void Write(ByteWriter& out, const DataMessage& message);
/// `current` as the changes from `baseline` (and `trend`), as the snapshot codec writes it (see snapshot_codec.h).
void WriteSnapshot(ByteWriter& out, const Snapshot& current, const Snapshot* baseline, const Snapshot* trend = nullptr,
                   std::vector<SnapshotEntrySize>* sizes = nullptr);

template <class Message>
std::vector<std::uint8_t> Encode(const Message& message) {
    ByteWriter out;
    Write(out, message);
    return std::move(out.Data());
}

bool Read(ByteReader& in, JoinMessage& message);
bool Read(ByteReader& in, WelcomeMessage& message);
bool Read(ByteReader& in, RefuseMessage& message);
/// Against the records of `known` (by tick, ascending); `missingBaseline` is set when the one that the first was
/// written against is not among them, which a fair client's late datagram may be.
bool Read(ByteReader& in, InputsMessage& message, std::span<const InputRecord> known = {},
          bool* missingBaseline = nullptr);
bool Read(ByteReader& in, CallToHostMessage& message);
bool Read(ByteReader& in, CallMessage& message);
/// Of `type`, at most `maxBytes`.
bool Read(ByteReader& in, MessageType type, std::size_t maxBytes, DataMessage& message);
/// The encoded snapshot, to be read against its baseline (`PeekSnapshot`, `DecodeSnapshot`).
bool ReadSnapshot(ByteReader& in, std::span<const std::uint8_t>& encoded);

}  // namespace engine::net::detail
