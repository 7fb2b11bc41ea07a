/*
 * Turns lobby messages into bytes and back. Client messages go through a Write and Read pair for
 * each type: Encode picks the overload from the variant, while DecodeClientMessage picks it from
 * the kind byte and has ReadWhole require that the bytes end with the message. Lobby events share
 * one struct, so their Encode and ReadEvent switch on the kind instead. Fields carry no tags, so a
 * Read must take them in exactly the order that its Write gives them, and an optional field at the
 * end is recognised only by bytes being left. No state is kept between calls.
 */
#include "engine/net/lobby/lobby_protocol.h"

#include "engine/net/internal/bytes.h"

namespace engine::net::detail::lobby {
namespace {

constexpr std::size_t kMaxAddressLength = 21;  // "255.255.255.255:65535"
constexpr std::size_t kMaxHostLength = 15;     // "255.255.255.255"
constexpr std::uint8_t kVisible = 1 << 0;
constexpr std::uint8_t kOpen = 1 << 1;

// Packs both switches into one byte: visible and open gives 3, visible but closed 1, open but
// hidden 2.
std::uint8_t Flags(bool isVisible, bool isOpen) {
    return static_cast<std::uint8_t>((isVisible ? kVisible : 0) | (isOpen ? kOpen : 0));
}

// A byte with any other bit set is refused, so a new flag cannot be added here without this build
// rejecting the whole message. The outputs change only on success.
bool ReadFlags(ByteReader& reader, bool& isVisible, bool& isOpen) {
    std::uint8_t flags = 0;
    if (!reader.U8(flags) || (flags & ~(kVisible | kOpen)) != 0) return false;
    isVisible = (flags & kVisible) != 0;
    isOpen = (flags & kOpen) != 0;
    return true;
}

bool ReadName(ByteReader& reader, std::string& text) { return reader.Text(text, kMaxNameLength) && IsValidName(text); }

bool ReadOptionalName(ByteReader& reader, std::string& text) {
    return reader.Text(text, kMaxNameLength) && IsValidOptionalName(text);
}

/// A player count and a maximum: 0 <= count <= maximum, 1 <= maximum <= the lobby's limit.
void WritePlayers(ByteWriter& writer, int playerCount, int maxPlayers) {
    // A negative number wraps to a huge unsigned one, which ReadPlayers then refuses: -1 travels
    // as 4294967295.
    writer.VarU32(static_cast<std::uint32_t>(playerCount));
    writer.VarU32(static_cast<std::uint32_t>(maxPlayers));
}

bool ReadPlayers(ByteReader& reader, int& playerCount, int& maxPlayers) {
    std::uint32_t count = 0;
    std::uint32_t maximum = 0;
    if (!reader.VarU32(count) || !reader.VarU32(maximum)) return false;
    // The ranges are checked while the values are still unsigned. After the casts to int, a huge
    // count could turn negative and pass as being below the maximum.
    if (maximum < 1 || maximum > static_cast<std::uint32_t>(kMaxRoomPlayers) || count > maximum) return false;
    playerCount = static_cast<int>(count);
    maxPlayers = static_cast<int>(maximum);
    return true;
}

bool ReadReason(ByteReader& reader, ShutdownReason& reason) {
    std::uint32_t value = 0;
    // The bound is checked before the cast, so `reason` never holds a value outside the
    // enumeration's count. A peer that sends a reason unknown to this build has its whole message
    // refused.
    if (!reader.VarU32(value) || value >= static_cast<std::uint32_t>(kShutdownReasonCount)) return false;
    reason = static_cast<ShutdownReason>(value);
    return true;
}

// Keys travel without a length, as their size is fixed by the type. Changing a key's size
// therefore shifts every field after it, and both ends must change together.
template <std::size_t N>
bool ReadKey(ByteReader& reader, std::array<std::uint8_t, N>& key) {
    std::span<const std::uint8_t> bytes;
    if (!reader.Bytes(key.size(), bytes)) return false;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return true;
}

// Used for the rooms of a list and for the room in an answer alike, so a field added here changes
// both messages, and kMinSessionBytes with them.
void WriteSession(ByteWriter& writer, const SessionInfo& session) {
    writer.Text(session.name);
    writer.Text(session.region);
    writer.U8(Flags(session.isVisible, session.isOpen));
    WritePlayers(writer, session.playerCount, session.maxPlayers);
}

bool ReadSession(ByteReader& reader, SessionInfo& session) {
    return ReadName(reader, session.name) && ReadOptionalName(reader, session.region) &&
           ReadFlags(reader, session.isVisible, session.isOpen) &&
           ReadPlayers(reader, session.playerCount, session.maxPlayers);
}

// The smallest session on the wire: two lengths, one of them at least 1, the name's byte, flags and two counts.
constexpr std::size_t kMinSessionBytes = 6;

// What each client message writes and reads, by kind.

void Write(ByteWriter& writer, const LoginMessage& message) {
    writer.VarU32(message.request);
    writer.Text(message.lobbyName);
    writer.Text(message.region);
    writer.Text(message.appId);
    writer.Text(message.appVersion);
    writer.VarU32(static_cast<std::uint32_t>(message.authentication.size()));
    writer.Bytes(message.authentication);
    // Nothing marks a missing key; the message just ends. A further field written after it would
    // be taken for the key whenever there is no joiner.
    if (message.joiner) writer.Bytes(*message.joiner);
}

bool Read(ByteReader& reader, LoginMessage& message) {
    std::uint32_t size = 0;
    std::span<const std::uint8_t> authentication;
    if (!reader.VarU32(message.request) || !ReadName(reader, message.lobbyName) ||
        !ReadOptionalName(reader, message.region) || !ReadName(reader, message.appId) ||
        !ReadOptionalName(reader, message.appVersion) || !reader.Count(size, kMaxAuthenticationBytes) ||
        !reader.Bytes(size, authentication)) {
        return false;
    }
    // The span only views the reader's bytes, so they are copied into the message, which may
    // outlive the received buffer.
    message.authentication.assign(authentication.begin(), authentication.end());
    if (reader.AtEnd()) return true;  // A login of an earlier build.
    return ReadKey(reader, message.joiner.emplace());
}

void Write(ByteWriter& writer, const RegisterRoomMessage& message) {
    const RoomRegistration& room = message.room;
    writer.VarU32(message.request);
    writer.Text(room.lobbyName);
    writer.Text(room.name);
    writer.Text(room.region);
    writer.Text(room.appId);
    writer.Text(room.appVersion);
    writer.U8(Flags(room.isVisible, room.isOpen));
    WritePlayers(writer, room.playerCount, room.maxPlayers);
    writer.U16(room.port);
    writer.Bytes(room.hostKey);
    // The secret and the clock go together or not at all: Read refuses a message that ends between
    // them.
    if (!room.ticketKey) return;
    writer.Bytes(*room.ticketKey);
    writer.U64(room.clockMs);
}

bool Read(ByteReader& reader, RegisterRoomMessage& message) {
    RoomRegistration& room = message.room;
    // The room's name may be empty here but not in ReadSession, so the lobby must have settled on
    // a name before it answers with the room. Port 0 is refused at once, since an address with
    // that port would not pass IsValidAddress in the answer either.
    return reader.VarU32(message.request) && ReadName(reader, room.lobbyName) && ReadOptionalName(reader, room.name) &&
           ReadOptionalName(reader, room.region) && ReadName(reader, room.appId) &&
           ReadOptionalName(reader, room.appVersion) && ReadFlags(reader, room.isVisible, room.isOpen) &&
           ReadPlayers(reader, room.playerCount, room.maxPlayers) && reader.U16(room.port) && room.port != 0 &&
           ReadKey(reader, room.hostKey) &&
           (reader.AtEnd() || (ReadKey(reader, room.ticketKey.emplace()) && reader.U64(room.clockMs)));
}

// Carries no request number, since no event answers an update. Visibility cannot be changed this
// way: its bit is written as 0, and Read refuses a message that has it set.
void Write(ByteWriter& writer, const UpdateRoomMessage& message) {
    writer.VarU32(static_cast<std::uint32_t>(message.playerCount));
    writer.U8(Flags(false, message.isOpen));
}

bool Read(ByteReader& reader, UpdateRoomMessage& message) {
    std::uint32_t count = 0;
    bool isVisible = false;
    // The message does not hold the room's own maximum, so the count is measured only against the
    // general limit. An update to 12 players decodes even for a room of 8.
    if (!reader.VarU32(count) || count > static_cast<std::uint32_t>(kMaxRoomPlayers) ||
        !ReadFlags(reader, isVisible, message.isOpen) || isVisible) {
        return false;
    }
    message.playerCount = static_cast<int>(count);
    return true;
}

// The kind byte is the whole message. Read has nothing to take, and ReadWhole still refuses any
// bytes that follow.
void Write(ByteWriter& /*writer*/, const UnregisterRoomMessage& /*message*/) {}
bool Read(ByteReader& /*reader*/, UnregisterRoomMessage& /*message*/) { return true; }

void Write(ByteWriter& writer, const FindRoomMessage& message) {
    writer.VarU32(message.request);
    writer.Text(message.name);
    // An empty region is not the same as none: it is written as a text of length 0, and Read gives
    // it back as a present, empty string. With none, nothing is written and the optional stays
    // unset.
    if (message.region) writer.Text(*message.region);
}

bool Read(ByteReader& reader, FindRoomMessage& message) {
    if (!reader.VarU32(message.request) || !ReadName(reader, message.name)) return false;
    return reader.AtEnd() || ReadOptionalName(reader, message.region.emplace());
}

void Write(ByteWriter& writer, const FindOpenRoomMessage& message) {
    writer.VarU32(message.request);
    if (message.skip.empty()) return;
    writer.VarU32(static_cast<std::uint32_t>(message.skip.size()));
    for (const RoomName& room : message.skip) writer.Text(room.name);
    // Regions are sent for all the rooms or for none, because nothing on the wire could say which
    // one lacks its region. Skipping "A" in "eu" and "B" without a region sends the count 2, "A"
    // and "B", and the region of "A" is dropped.
    if (!std::all_of(message.skip.begin(), message.skip.end(), [](const RoomName& room) { return room.region; })) {
        return;
    }
    for (const RoomName& room : message.skip) writer.Text(*room.region);
}

bool Read(ByteReader& reader, FindOpenRoomMessage& message) {
    if (!reader.VarU32(message.request)) return false;
    if (reader.AtEnd()) return true;  // Nothing to pass over, or a client of an earlier build.
    std::uint32_t count = 0;
    // A name takes at least 2 bytes, its length and one character. A count of 0 is refused because
    // an empty list is expressed only by leaving it out.
    if (!reader.Count(count, kMaxSkippedRooms, 2) || count == 0) return false;
    message.skip.resize(count);
    for (RoomName& room : message.skip) {
        if (!ReadName(reader, room.name)) return false;
    }
    if (reader.AtEnd()) return true;  // Names alone, as an earlier build gives them.
    // The regions come in the order of the names, after all of them. Once one is present, every
    // room must have one, or the message is refused.
    return std::all_of(message.skip.begin(), message.skip.end(),
                       [&](RoomName& room) { return ReadOptionalName(reader, room.region.emplace()); });
}

// Reads one message and insists that nothing is left, which is what refuses surplus bytes after
// the optional fields. A partly filled message is discarded here, so the Read overloads need not
// undo anything on failure.
template <class Message>
std::optional<ClientMessage> ReadWhole(ByteReader& reader) {
    Message message;
    if (!Read(reader, message) || !reader.AtEnd()) return std::nullopt;
    return ClientMessage(std::move(message));
}

// The lobby's events.

void WriteRoom(ByteWriter& writer, const RoomLocation& room) {
    WriteSession(writer, room.info);
    writer.Text(room.address);
    writer.Bytes(room.hostKey);
}

/// A decimal number of one to `digits` digits, at most `max`, without a leading zero.
bool ReadNumber(std::string_view& text, int digits, std::uint32_t max) {
    std::size_t length = 0;
    std::uint32_t value = 0;
    // The loop may take one digit more than allowed, so that a number that is too long is noticed
    // instead of being cut. With 3 digits, "1234" stops at length 4 and is refused. It also keeps
    // `value` from overflowing: a port reaches 999999 at most.
    while (length < text.size() && length <= static_cast<std::size_t>(digits) && text[length] >= '0' &&
           text[length] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text[length++] - '0');
    }
    // "0" passes, but "01" does not, so a number has a single spelling. `text` is left as it was
    // on failure.
    if (length == 0 || length > static_cast<std::size_t>(digits) || value > max || (length > 1 && text[0] == '0')) {
        return false;
    }
    text.remove_prefix(length);
    return true;
}

bool ReadSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

/// "a.b.c.d".
bool IsValidHost(std::string_view text) {
    // "1.2.3" fails at the fourth part for want of a separator. "1.2.3.4.5" gets through the loop
    // with ".5" left over, which the final check refuses.
    for (int part = 0; part < 4; ++part) {
        if ((part > 0 && !ReadSeparator(text, '.')) || !ReadNumber(text, 3, 255)) return false;
    }
    return text.empty();
}

/// "a.b.c.d:port", with a port that is not 0.
bool IsValidAddress(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view port = text.substr(colon + 1);
    // ReadNumber accepts "0", so the leading zero is tested separately to rule out port 0.
    // `port.empty()` has to come last, as ReadNumber removes the digits that it read; what
    // remains, such as a second colon, makes the address invalid.
    return IsValidHost(text.substr(0, colon)) && !port.starts_with('0') && ReadNumber(port, 5, 65535) && port.empty();
}

bool ReadRoom(ByteReader& reader, RoomLocation& room) {
    return ReadSession(reader, room.info) && reader.Text(room.address, kMaxAddressLength) &&
           IsValidAddress(room.address) && ReadKey(reader, room.hostKey);
}

bool ReadTicket(ByteReader& reader, std::vector<std::uint8_t>& ticket) {
    std::uint32_t size = 0;
    std::span<const std::uint8_t> bytes;
    // Size 0 is refused because Encode leaves an empty ticket out altogether. The content is not
    // examined here.
    if (!reader.Count(size, kMaxTicketBytes) || size == 0 || !reader.Bytes(size, bytes)) return false;
    ticket.assign(bytes.begin(), bytes.end());
    return true;
}

// Fills `event` as it goes and may leave it half written when it returns false, so the caller must
// then drop it. Lists and SeenAt carry no request number, and `request` stays 0 for them.
bool ReadEvent(ByteReader& reader, MessageKind kind, LobbyEvent& event) {
    switch (kind) {
        case MessageKind::LoggedIn:
            event.kind = LobbyEvent::Kind::LoggedIn;
            return reader.VarU32(event.request) && ReadReason(reader, event.reason);
        case MessageKind::SessionList: {
            event.kind = LobbyEvent::Kind::SessionList;
            std::uint32_t count = 0;
            if (!reader.Count(count, kMaxListedRooms, kMinSessionBytes)) return false;
            event.sessions.resize(count);
            for (SessionInfo& session : event.sessions) {
                if (!ReadSession(reader, session)) return false;
            }
            return true;
        }
        case MessageKind::Registered:
        case MessageKind::Found:
            event.kind = kind == MessageKind::Registered ? LobbyEvent::Kind::Registered : LobbyEvent::Kind::Found;
            if (!reader.VarU32(event.request) || !ReadReason(reader, event.reason)) return false;
            // An answer with any other reason ends here, and `room` keeps its defaults.
            // DecodeLobbyEvent refuses such an answer if room details follow anyway.
            if (event.reason != ShutdownReason::Ok) return true;
            if (!ReadRoom(reader, event.room)) return false;
            // Only a found room may be followed by a ticket. After a registered one, further bytes
            // make the message invalid.
            return kind != MessageKind::Found || reader.AtEnd() || ReadTicket(reader, event.ticket);
        case MessageKind::SeenAt:
            event.kind = LobbyEvent::Kind::SeenAt;
            return reader.Text(event.address, kMaxHostLength) && IsValidHost(event.address);
        default: return false;
    }
}

}  // namespace

bool IsValidOptionalName(std::string_view text) {
    // Bytes above 0x7e fail whether `char` is signed or not: they are either negative, and so
    // below 0x20, or too large. UTF-8 text beyond ASCII is therefore refused, while spaces are
    // allowed.
    return text.size() <= kMaxNameLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool IsValidName(std::string_view text) { return !text.empty() && IsValidOptionalName(text); }

std::vector<std::uint8_t> Encode(const ClientMessage& message) {
    ByteWriter writer;
    // The kind is computed from the position in the variant: LoginMessage has index 0 and gives 1,
    // FindOpenRoomMessage has index 5 and gives 6. The alternatives of ClientMessage must stay in
    // the order of MessageKind, and the client kinds must stay consecutive, or messages go out
    // under the wrong kind.
    writer.U8(static_cast<std::uint8_t>(static_cast<int>(MessageKind::Login) + static_cast<int>(message.index())));
    std::visit([&](const auto& value) { Write(writer, value); }, message);
    return std::move(writer.Data());
}

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    std::uint8_t kind = 0;
    if (!reader.U8(kind)) return std::nullopt;
    // Any byte can be cast, as the enumeration has a fixed underlying type. Unknown kinds, and
    // those that only the lobby sends, end in the default case.
    switch (static_cast<MessageKind>(kind)) {
        case MessageKind::Login: return ReadWhole<LoginMessage>(reader);
        case MessageKind::RegisterRoom: return ReadWhole<RegisterRoomMessage>(reader);
        case MessageKind::UpdateRoom: return ReadWhole<UpdateRoomMessage>(reader);
        case MessageKind::UnregisterRoom: return ReadWhole<UnregisterRoomMessage>(reader);
        case MessageKind::FindRoom: return ReadWhole<FindRoomMessage>(reader);
        case MessageKind::FindOpenRoom: return ReadWhole<FindOpenRoomMessage>(reader);
        default: return std::nullopt;
    }
}

// Does not check the fields against the limits that decoding applies, so a bad address or too long
// a list is only found by the receiver, who refuses the whole message.
std::vector<std::uint8_t> Encode(const LobbyEvent& event) {
    ByteWriter writer;
    switch (event.kind) {
        case LobbyEvent::Kind::LoggedIn:
            writer.U8(static_cast<std::uint8_t>(MessageKind::LoggedIn));
            writer.VarU32(event.request);
            writer.VarU32(static_cast<std::uint32_t>(event.reason));
            break;
        case LobbyEvent::Kind::SessionList:
            writer.U8(static_cast<std::uint8_t>(MessageKind::SessionList));
            writer.VarU32(static_cast<std::uint32_t>(event.sessions.size()));
            for (const SessionInfo& session : event.sessions) WriteSession(writer, session);
            break;
        case LobbyEvent::Kind::Registered:
        case LobbyEvent::Kind::Found:
            writer.U8(static_cast<std::uint8_t>(event.kind == LobbyEvent::Kind::Registered ? MessageKind::Registered
                                                                                           : MessageKind::Found));
            writer.VarU32(event.request);
            writer.VarU32(static_cast<std::uint32_t>(event.reason));
            // Leaves the switch, so a refusal is sent without a room, just as ReadEvent expects
            // it.
            if (event.reason != ShutdownReason::Ok) break;
            WriteRoom(writer, event.room);
            if (event.kind == LobbyEvent::Kind::Found && !event.ticket.empty()) {
                writer.VarU32(static_cast<std::uint32_t>(event.ticket.size()));
                writer.Bytes(event.ticket);
            }
            break;
        case LobbyEvent::Kind::SeenAt:
            writer.U8(static_cast<std::uint8_t>(MessageKind::SeenAt));
            writer.Text(event.address);
            break;
        default: break;  // Connected and Failed are the client's own, and never travel.
    }
    return std::move(writer.Data());
}

std::optional<LobbyEvent> DecodeLobbyEvent(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    std::uint8_t kind = 0;
    LobbyEvent event;
    if (!reader.U8(kind) || !ReadEvent(reader, static_cast<MessageKind>(kind), event) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return event;
}

}  // namespace engine::net::detail::lobby
