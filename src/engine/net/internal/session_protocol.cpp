/*
 * Turns the session's messages into bytes and back. A `Write` puts out the type byte and then the
 * fields; the matching `Read` expects that byte to have been taken by `ReadType` and reads the
 * fields in the same order, so a change to one needs the same change to the other. Readers stop at
 * the first field that fails and may leave the message partly filled, so it is to be used only
 * when they return true. Inputs and snapshots pass through to their own codecs.
 */
#include "engine/net/internal/session_protocol.h"

namespace engine::net::detail {
namespace {

void WriteType(ByteWriter& out, MessageType type) { out.U8(static_cast<std::uint8_t>(type)); }

void WriteTarget(ByteWriter& out, NetworkBehaviourId target) {
    out.VarU32(target.object.raw);
    // The signed number travels as its unsigned bit pattern, so -1 goes out as 4294967295, and the
    // cast in `ReadTarget` brings it back.
    out.VarU32(static_cast<std::uint32_t>(target.behaviour));
}

bool ReadTarget(ByteReader& in, NetworkBehaviourId& target) {
    std::uint32_t behaviour = 0;
    if (!in.VarU32(target.object.raw) || !in.VarU32(behaviour)) return false;
    target.behaviour = static_cast<std::int32_t>(behaviour);
    return true;
}

/// A call's number: from 1, and within what a behaviour may declare.
bool ReadIndex(ByteReader& in, std::uint16_t& index) {
    std::uint32_t value = 0;
    // Checked at 32 bits, before narrowing: 65537 would otherwise turn into call 1.
    if (!in.VarU32(value) || value == 0 || value > 0xFFFF) return false;
    index = static_cast<std::uint16_t>(value);
    return true;
}

// Sets no range of its own: a caller that needs one has to check the tick itself.
bool ReadTick(ByteReader& in, Tick& tick) {
    std::uint32_t value = 0;
    if (!in.VarU32(value)) return false;
    tick = static_cast<Tick>(value);
    return true;
}

void WriteArguments(ByteWriter& out, std::span<const Word> arguments) {
    out.VarU32(static_cast<std::uint32_t>(arguments.size()));
    for (const Word word : arguments) out.U32(word);
}

bool ReadArguments(ByteReader& in, std::vector<Word>& arguments) {
    std::uint32_t count = 0;
    // The count is held to `kMaxCallWords` before the vector is sized by it.
    if (!in.Count(count, kMaxCallWords, sizeof(Word))) return false;
    arguments.resize(count);
    for (Word& word : arguments) in.U32(word);
    // Arguments must therefore stay the last field of a call; anything written after them would
    // make the reader refuse it.
    return in.AtEnd();
}

}  // namespace

bool ReadType(ByteReader& in, MessageType& type) {
    std::uint8_t byte = 0;
    if (!in.U8(byte)) return false;
    // The byte is not compared with the known types, so a caller's switch needs a case for values
    // that name none.
    type = static_cast<MessageType>(byte);
    return true;
}

TrafficKind TrafficKindOf(std::span<const std::uint8_t> message) {
    // An empty message becomes type 0, which no enumerator has, and so counts as `Session` without
    // its missing first byte being read.
    switch (message.empty() ? MessageType{} : static_cast<MessageType>(message[0])) {
        case MessageType::Snapshot: return TrafficKind::Snapshots;
        case MessageType::Inputs: return TrafficKind::Inputs;
        case MessageType::Rpc: return TrafficKind::Calls;
        case MessageType::ReliableData: return TrafficKind::ReliableData;
        case MessageType::UnreliableData: return TrafficKind::UnreliableData;
        case MessageType::VoiceData: return TrafficKind::Voice;
        default: return TrafficKind::Session;
    }
}

void Write(ByteWriter& out, const JoinMessage& message) {
    WriteType(out, MessageType::Join);
    out.Text(message.appId);
    out.Text(message.appVersion);
    out.U64(message.fingerprint);
    // Nothing marks a missing ticket: the message just ends after the fingerprint, which is what
    // the reader tests for.
    if (message.ticket.empty()) return;
    out.VarU32(static_cast<std::uint32_t>(message.ticket.size()));
    out.Bytes(message.ticket);
    out.Bytes(message.proof);
}

bool Read(ByteReader& in, JoinMessage& message) {
    if (!in.Text(message.appId, kMaxAppIdBytes) || !in.Text(message.appVersion, kMaxAppVersionBytes) ||
        !in.U64(message.fingerprint)) {
        return false;
    }
    // A message object used again must not keep the ticket of an earlier join.
    message.ticket.clear();
    if (in.AtEnd()) return true;  // No ticket: the host refuses the join for it.
    std::uint32_t size = 0;
    std::span<const std::uint8_t> ticket, proof;
    // A written size of 0 is refused, since a join without a ticket has no size at all. The proof
    // has a fixed length and needs none.
    if (!in.Count(size, kMaxTicketBytes) || size == 0 || !in.Bytes(size, ticket) ||
        !in.Bytes(message.proof.size(), proof) || !in.AtEnd()) {
        return false;
    }
    message.ticket.assign(ticket.begin(), ticket.end());
    std::ranges::copy(proof, message.proof.begin());
    return true;
}

void Write(ByteWriter& out, const WelcomeMessage& message) {
    WriteType(out, MessageType::Welcome);
    out.VarI32(message.player.raw);
    out.VarU32(static_cast<std::uint32_t>(message.tick));
}

bool Read(ByteReader& in, WelcomeMessage& message) {
    // Player 1 is the host itself.
    return in.VarI32(message.player.raw) && ReadTick(in, message.tick) && message.player.raw > 1 && in.AtEnd();
}

void Write(ByteWriter& out, const RefuseMessage& message) {
    WriteType(out, MessageType::Refuse);
    out.VarU32(static_cast<std::uint32_t>(message.reason));
}

bool Read(ByteReader& in, RefuseMessage& message) {
    std::uint32_t reason = 0;
    // The range is checked on the number, before the cast, so that the enum never holds a reason
    // outside the known ones.
    if (!in.VarU32(reason) || reason >= static_cast<std::uint32_t>(kShutdownReasonCount)) return false;
    message.reason = static_cast<ShutdownReason>(reason);
    return in.AtEnd();
}

void Write(ByteWriter& out, const InputsMessage& message, const InputRecord* known) {
    WriteType(out, MessageType::Inputs);
    out.VarU32(static_cast<std::uint32_t>(message.acknowledged));
    EncodeInputs(message.records, out, known);
}

bool Read(ByteReader& in, InputsMessage& message, std::span<const InputRecord> known, bool* missingBaseline) {
    // Reset first, so that a failure on the tick is not taken for a missing baseline left over
    // from an earlier call.
    if (missingBaseline) *missingBaseline = false;
    return ReadTick(in, message.acknowledged) && DecodeInputs(in, message.records, known, missingBaseline);
}

void Write(ByteWriter& out, const CallToHostMessage& message) {
    WriteType(out, MessageType::Rpc);
    WriteTarget(out, message.target);
    out.VarU32(message.index);
    out.VarI32(message.onlyTo.raw);
    out.VarU32(static_cast<std::uint32_t>(message.tick));
    WriteArguments(out, message.arguments);
}

bool Read(ByteReader& in, CallToHostMessage& message) {
    return ReadTarget(in, message.target) && ReadIndex(in, message.index) && in.VarI32(message.onlyTo.raw) &&
           ReadTick(in, message.tick) && ReadArguments(in, message.arguments);
}

// Shares its type byte with `CallToHostMessage` but has other fields in another order, so the
// receiver must choose the struct by which side it is on; the bytes do not tell.
void Write(ByteWriter& out, const CallMessage& message) {
    WriteType(out, MessageType::Rpc);
    out.VarI32(message.source.raw);
    out.VarU32(static_cast<std::uint32_t>(message.tick));
    WriteTarget(out, message.target);
    out.VarU32(message.index);
    WriteArguments(out, message.arguments);
}

bool Read(ByteReader& in, CallMessage& message) {
    // The `&&` chain reads the fields from left to right, so its order is the wire order. The
    // source is judged last, once everything has been read.
    return in.VarI32(message.source.raw) && ReadTick(in, message.tick) && ReadTarget(in, message.target) &&
           ReadIndex(in, message.index) && ReadArguments(in, message.arguments) && message.source.IsRealPlayer();
}

void Write(ByteWriter& out, const DataMessage& message) {
    WriteType(out, message.type);
    out.Bytes(message.data);
}

// The type comes from the caller because `ReadType` has already consumed it. With no length field,
// the rest of the message is the data, and an empty rest is accepted. `message.data` is a span and
// owns no bytes, so the buffer behind it must outlive its use.
bool Read(ByteReader& in, MessageType type, std::size_t maxBytes, DataMessage& message) {
    message.type = type;
    const std::size_t size = in.Remaining();
    return size <= maxBytes && in.Bytes(size, message.data);
}

// `sizes` receives what the codec measures for its entries, so the type byte written here is in
// none of them.
void WriteSnapshot(ByteWriter& out, const Snapshot& current, const Snapshot* baseline, const Snapshot* trend,
                   std::vector<SnapshotEntrySize>* sizes) {
    WriteType(out, MessageType::Snapshot);
    EncodeSnapshot(current, baseline, out, sizes, trend);
}

// Only hands over the remaining bytes: decoding needs the right baseline, and its tick has to be
// peeked from these bytes first.
bool ReadSnapshot(ByteReader& in, std::span<const std::uint8_t>& encoded) { return in.Bytes(in.Remaining(), encoded); }

}  // namespace engine::net::detail
